// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/core/playername.h"

#include "logic/codepage.h"
#include "logic/namerules.h"

namespace zam::board {

std::optional<QString> nameRefusal(const QString &name)
{
    // Checked before the code page is asked: a long text is refused on its length alone.
    if (name.size() > 3)
        return QStringLiteral("名前を半角３文字で入れてください");
    if (const auto refusal = refusalFor(name))
        return refusal->message;
    // Half-width: each character one byte in the record file's code page, as the game's box.
    if (toCodePage(name).bytes.size() != name.size())
        return QStringLiteral("名前を半角３文字で入れてください");
    return std::nullopt;
}

} // namespace zam::board
