// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/packs/stagepack.h"

#include "logic/datalocation.h"
#include "logic/storage/fileerror.h"
#include "logic/storage/regularfile.h"
#include "logic/storage/saveleftovers.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <array>

namespace zam {
namespace {

// As the game reads a stage picture: a BMP of 600 × 400 is under a megabyte.
constexpr qint64 pictureCap = 64 * 1024 * 1024;
constexpr int nameLength = 24;

// The pack folder's own name, kept to characters that are safe in any file system, so the
// records folder still says whose it is.
QString readablePart(const QString &folder)
{
    QString name;
    for (const QChar c : QFileInfo(folder).fileName()) {
        if (name.size() >= nameLength)
            break;
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
                           || c == u'-' || c == u'_';
        name += plain ? c : u'_';
    }
    return name.isEmpty() ? QStringLiteral("pack") : name;
}

// Every file a save into a pack writes (courseeditor/stagetopack.*).
QStringList packFiles(const QString &folder)
{
    QStringList files{packInfoPath(folder)};
    for (int stage = 1; stage <= slotsPerMode; ++stage) {
        files << packPicturePath(folder, stage);
        files << packCoursePath(folder, stage);
    }
    return files;
}

} // namespace

QString packContentId(const std::vector<QByteArray> &pictures)
{
    QCryptographicHash content(QCryptographicHash::Sha256);
    for (const QByteArray &picture : pictures) {
        content.addData(QByteArray::number(picture.size()) + ':');
        content.addData(picture);
    }
    return QString::fromLatin1(content.result().toHex().left(16));
}

QString packPicturePath(const QString &packFolder, int stage)
{
    return QDir::cleanPath(QDir(packFolder).filePath(stagePictureFileName(stage)));
}

QString packCoursePath(const QString &packFolder, int stage)
{
    return QDir::cleanPath(QDir(packFolder).filePath(courseFileName(stage)));
}

std::variant<StagePack, StagePackRefusal> openStagePack(const QString &folder)
{
    const QString where = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!QFileInfo(where).isDir())
        return StagePackRefusal{where, QCoreApplication::translate("zam::StagePack", "フォルダーがありません。")};

    removeSaveLeftovers(packFiles(where));

    StagePack pack;
    pack.folder = where;
    // Read first: a picture's own digest is worked out only where a time names one (a SHA-256 of
    // ten pictures is a tenth of a second on a busy machine).
    const PackInfoRead info = readPackInfo(where);
    pack.info = info.info;
    pack.infoFailure = info.failure;
    std::array<bool, slotsPerMode + 1> timesCount{};
    for (int stage = 1; stage <= slotsPerMode; ++stage) {
        const QString path = packPicturePath(where, stage);
        const CappedRead file = readRegularFile(path, pictureCap);
        if (file.status == CappedRead::Status::Missing)
            break;
        if (file.status == CappedRead::Status::Unreadable)
            return StagePackRefusal{path, file.reason};
        if (file.cut)
            return StagePackRefusal{path, QCoreApplication::translate("zam::StagePack", "%1。").arg(fileTooLargeReason())};
        pack.pictures.push_back(file.bytes);
        const QString &named = pack.info.pictureDigests[stage];
        const bool timed = pack.info.authorTime(stage, Mode::Normal) || pack.info.authorTime(stage, Mode::Reverse);
        timesCount[stage] = timed && !named.isEmpty() && named == packPictureDigest(file.bytes);
        pack.stageCount = stage;
    }
    if (pack.stageCount == 0)
        return StagePackRefusal{where, QCoreApplication::translate("zam::StagePack", "ステージの絵（%1）がありません。").arg(stagePictureFileName(1))};

    // A time counts only on the picture it names. A save killed between its renames, or a
    // picture changed by hand, leaves a time beside another picture; so does a time from before
    // pack.ini named pictures, as no one can tell which picture that was set on.
    for (int stage = 1; stage <= slotsPerMode; ++stage) {
        if (!timesCount[stage]) {
            pack.info.authorTimes[recordSlot(stage, Mode::Normal)].reset();
            pack.info.authorTimes[recordSlot(stage, Mode::Reverse)].reset();
        }
    }
    pack.recordsName = readablePart(where) + u'-' + packContentId(pack.pictures);
    return pack;
}

} // namespace zam
