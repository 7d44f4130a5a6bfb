// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/core/builtinpack.h"

#include "logic/datalocation.h"
#include "logic/packs/stagepack.h"

#include <QFile>

namespace zam::board {

BuiltinPack BuiltinPack::load()
{
    BuiltinPack pack;
    for (int stage = 1; stage <= ZAM_STAGE_COUNT; ++stage) {
        QFile file(QStringLiteral(":/board/builtin/") + stagePictureFileName(stage));
        if (!file.open(QIODevice::ReadOnly))
            break;
        pack.pictures.push_back(file.readAll());
    }
    if (!pack.pictures.empty())
        pack.contentId = packContentId(pack.pictures);
    return pack;
}

} // namespace zam::board
