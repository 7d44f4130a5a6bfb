// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/core/packupload.h"

#include "assets/imagepicture.h"
#include "logic/datalocation.h"
#include "logic/packs/stagepack.h"
#include "logic/stagecheck.h"
#include "logic/storage/fileerror.h"
#include "stages/picturefile/stagepicturefile.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

namespace zam::board {
namespace {

// pack.ini is a few lines; the game reads no more than this of it either.
constexpr qsizetype iniCap = 64 * 1024;

FieldRefusal refused(const char *field, const QString &reason)
{
    return {QString::fromLatin1(field), reason};
}

// Every finding that stops the game playing the picture.
QStringList pictureRefusals(const QByteArray &bytes, int stage)
{
    auto decoded = decodeStagePicture(bytes, stagePictureFileName(stage));
    if (const auto *refusal = std::get_if<StagePictureRefusal>(&decoded))
        return {refusal->reason};
    const StageCheck check = checkStage(toStagePicture(std::get<QImage>(decoded)));
    QStringList reasons;
    for (const StageFinding &finding : check.findings)
        if (finding.refuses)
            reasons << finding.summary;
    return reasons;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

std::variant<PackRow, FieldRefusal, PicturesRefused> readPackUpload(const QByteArray &body)
{
    auto object = readJsonObject(body, packBodyCap);
    if (auto *refusal = std::get_if<FieldRefusal>(&object))
        return *refusal;
    const QJsonObject &json = std::get<QJsonObject>(object);

    const QJsonValue iniValue = json.value(QLatin1String("ini"));
    if (!iniValue.isString() && !iniValue.isUndefined())
        return refused("ini", QStringLiteral("iniは文字列です"));
    const QByteArray ini = iniValue.toString().toUtf8();
    if (ini.size() > iniCap)
        return refused("ini", QStringLiteral("iniが長すぎます"));

    const QJsonValue picturesValue = json.value(QLatin1String("pictures"));
    const QJsonArray pictureList = picturesValue.toArray();
    if (!picturesValue.isArray() || pictureList.isEmpty() || pictureList.size() > slotsPerMode)
        return refused("pictures", QStringLiteral("picturesは1枚から%1枚の絵です").arg(slotsPerMode));
    std::vector<QByteArray> pictures;
    for (const QJsonValue &value : pictureList) {
        const auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!value.isString() || !decoded || decoded.decoded.isEmpty())
            return refused("pictures", QStringLiteral("picturesの%1枚目がbase64ではありません").arg(pictures.size() + 1));
        pictures.push_back(decoded.decoded);
    }

    PicturesRefused refusals;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int stage = static_cast<int>(i + 1);
        if (QStringList reasons = pictureRefusals(pictures[i], stage); !reasons.isEmpty())
            refusals.stages.push_back({stage, reasons});
    }
    if (!refusals.stages.empty())
        return refusals;

    // The title, author and times are read as the game reads the pack's folder, so a time
    // counts only on the picture it names.
    QTemporaryDir folder;
    if (!folder.isValid())
        return refused("body", noScratchFolderReason());
    if (!ini.isEmpty() && !writeFile(packInfoPath(folder.path()), ini))
        return refused("body", noScratchFileReason());
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (!writeFile(packPicturePath(folder.path(), static_cast<int>(i + 1)), pictures[i]))
            return refused("body", noScratchFileReason());
    auto opened = openStagePack(folder.path());
    if (const auto *refusal = std::get_if<StagePackRefusal>(&opened))
        return refused("pictures", refusal->reason);
    const StagePack &pack = std::get<StagePack>(opened);
    if (!pack.infoFailure.isNull())
        return refused("ini", pack.infoFailure);

    PackRow row;
    row.id = packContentId(pack.pictures);
    row.title = pack.info.title;
    row.author = pack.info.author;
    row.ini = QString::fromUtf8(ini);
    row.stageCount = pack.stageCount;
    row.pictures = pack.pictures;
    for (int stage = 1; stage <= pack.stageCount; ++stage)
        for (const Mode mode : {Mode::Normal, Mode::Reverse})
            if (const auto lap = pack.info.authorTime(stage, mode))
                row.times.push_back({stage, modeWord(mode), *lap, false});
    return row;
}

} // namespace zam::board
