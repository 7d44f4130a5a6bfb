// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/stagetopack.h"

#include "logic/packs/packinfo.h"
#include "logic/packs/stagepack.h"
#include "logic/storage/atomicsave.h"
#include "logic/storage/fileerror.h"
#include "logic/storage/regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <tuple>
#include <vector>

namespace zam {
namespace {

// As the game reads its pictures and pack.ini: anything larger is not ours to put back.
constexpr qint64 pictureCap = 64 * 1024 * 1024;
constexpr qint64 smallFileCap = 1024 * 1024;

// A file the save is about to replace, as it was.
struct Previous {
    QString path;
    std::optional<QByteArray> bytes; // none: there was no file
};

std::optional<PackSaveFailure> readPrevious(const QString &path, qint64 cap, Previous &previous)
{
    const CappedRead file = readRegularFile(path, cap);
    previous.path = path;
    switch (file.status) {
    case CappedRead::Status::Missing:
        return std::nullopt;
    case CappedRead::Status::Unreadable:
        return PackSaveFailure{path, file.reason};
    case CappedRead::Status::Read:
        break;
    }
    if (file.cut)
        return PackSaveFailure{path, fileTooLargeReason() + u'。'};
    previous.bytes = file.bytes;
    return std::nullopt;
}

bool putBack(const Previous &previous)
{
    if (previous.bytes)
        return static_cast<bool>(saveFileAtomically(previous.path, *previous.bytes));
    return QFile::remove(previous.path) || !QFileInfo::exists(previous.path);
}

} // namespace

bool packHasStage(const QString &packFolder, int stage)
{
    const QFileInfo picture(packPicturePath(packFolder, stage));
    return picture.exists() || picture.isSymLink();
}

int firstFreeStage(const QString &packFolder)
{
    for (int stage = 1; stage <= slotsPerMode; ++stage)
        if (!packHasStage(packFolder, stage))
            return stage;
    return 0;
}

std::optional<PackSaveFailure> saveStageToPack(const QString &packFolder, int stage, const PackStage &contents)
{
    if (const QFileInfo folder(packFolder); !folder.isDir())
        return PackSaveFailure{packFolder,
                               folder.exists() ? QCoreApplication::translate("zam::StageToPack", "フォルダーではありません。")
                                               : QCoreApplication::translate("zam::StageToPack", "フォルダーがありません。")};

    // Everything is read before anything is written: a file that cannot be read is neither
    // written over nor could be put back.
    const PackInfoRead read = readPackInfo(packFolder);
    if (!read.failure.isNull())
        return PackSaveFailure{packInfoPath(packFolder), read.failure};
    Previous picture, course, info;
    for (auto [path, cap, previous] : {std::tuple{packPicturePath(packFolder, stage), pictureCap, &picture},
                                       std::tuple{packCoursePath(packFolder, stage), smallFileCap, &course},
                                       std::tuple{packInfoPath(packFolder), smallFileCap, &info}})
        if (auto failure = readPrevious(path, cap, *previous))
            return failure;

    PackInfo times = read.info;
    times.authorTimes[recordSlot(stage, Mode::Normal)] = contents.normal;
    times.authorTimes[recordSlot(stage, Mode::Reverse)] = contents.reverse;
    times.pictureDigests[stage] = packPictureDigest(contents.picture);
    if (times.title.isEmpty())
        times.title = contents.title;
    if (times.author.isEmpty())
        times.author = contents.author;

    // The picture last: it is the largest, the one most likely to fill a disk, and the two small
    // files before it are quick to put back.
    std::vector<const Previous *> written;
    const auto failed = [&](const QString &path, const QString &reason) {
        PackSaveFailure failure{path, reason};
        for (const Previous *previous : written)
            failure.packAsBefore = putBack(*previous) && failure.packAsBefore;
        return failure;
    };
    if (const SaveOutcome saved = saveFileAtomically(course.path, contents.course); !saved)
        return failed(course.path, saved.failure);
    written.push_back(&course);
    if (const QString failure = writePackInfo(packFolder, times); !failure.isNull())
        return failed(info.path, failure);
    written.push_back(&info);
    if (const SaveOutcome saved = saveFileAtomically(picture.path, contents.picture); !saved)
        return failed(picture.path, saved.failure);
    return std::nullopt;
}

} // namespace zam
