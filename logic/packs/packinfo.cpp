// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/packs/packinfo.h"

#include "logic/datalocation.h"
#include "logic/outsidetext.h"
#include "logic/storage/atomicsave.h"
#include "logic/storage/fileerror.h"
#include "logic/storage/regularfile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>

namespace zam {
namespace {

// Turns a bare reason into a sentence of its own with the translated full stop. It wraps
// fileTooLargeReason and noScratchFileReason; file.reason from readRegularFile is passed on as it
// came.
QString asSentence(const QString &reason)
{
    //: A reason made a sentence of its own.
    return QCoreApplication::translate("zam::PackInfo", "%1。").arg(reason);
}

// A pack.ini is a few lines; anything larger is not one.
constexpr qint64 packInfoCap = 64 * 1024;

// Keys inside each [stageN] group. readPackInfo reads them after beginGroup, while writePackInfo
// joins them as "stageN/key"; both must use the same names, or written times would not be found
// again.
const QString normalKey = QStringLiteral("normal");
const QString reverseKey = QStringLiteral("reverse");
const QString pictureKey = QStringLiteral("picture");
// Both the cut in packPictureDigest and the length check in digestFrom use this value, so digests
// already written stay valid only while it is unchanged.
constexpr int digestLength = 16;

// Stage 3 gives "stage3", with no leading zero.
QString stageGroup(int stage)
{
    return QStringLiteral("stage%1").arg(stage);
}

// Accepts only whole numbers strictly between 0 and noRecord, with spaces around them allowed: "
// 1234 " gives 1234, while "0", "-5", "9999999", "12.5" or words give nothing. It parses as a long
// long before narrowing, so a huge number is refused rather than wrapped.
std::optional<LapTime> lapFrom(const QVariant &value)
{
    bool ok = false;
    const qlonglong lap = value.toString().trimmed().toLongLong(&ok);
    if (!ok || lap <= 0 || lap >= noRecord)
        return std::nullopt;
    return static_cast<LapTime>(lap);
}

// A digest as packPictureDigest writes it, or nothing: a name that could never match is no name.
QString digestFrom(const QVariant &value)
{
    // Lowered so upper-case hex matches what packPictureDigest writes. A wrong length or any
    // non-hex character gives an empty string, which openStagePack treats as naming no picture.
    const QString digest = value.toString().trimmed().toLower();
    const bool hex = digest.size() == digestLength && std::all_of(digest.begin(), digest.end(), [](QChar c) {
                         return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
                     });
    return hex ? digest : QString();
}

} // namespace

QString packPictureDigest(const QByteArray &pictureFile)
{
    // toHex gives 64 lower-case digits for the 32-byte hash; only the first 16 are kept.
    return QString::fromLatin1(QCryptographicHash::hash(pictureFile, QCryptographicHash::Sha256).toHex().left(digestLength));
}

QString packInfoPath(const QString &packFolder)
{
    return QDir(packFolder).filePath(packInfoFileName());
}

PackInfoRead readPackInfo(const QString &packFolder)
{
    const CappedRead file = readRegularFile(packInfoPath(packFolder), packInfoCap);
    switch (file.status) {
    case CappedRead::Status::Missing:
        // A missing file gives a default info and a null failure, the same as a file with no keys.
        return {};
    case CappedRead::Status::Unreadable:
        return {{}, file.reason};
    case CappedRead::Status::Read:
        break;
    }
    // A file that went past packInfoCap is refused whole rather than parsed in part.
    if (file.cut)
        return {{}, asSentence(fileTooLargeReason())};

    // QSettings reads only from a file: it gets a private copy of the bytes already checked, so
    // a FIFO or a huge file put in place meanwhile is never opened.
    QTemporaryDir scratch;
    // The write count is checked against the size, so a short write never reaches QSettings. The
    // scratch folder goes away when `scratch` leaves scope.
    QFile copy(scratch.filePath(packInfoFileName()));
    if (!scratch.isValid() || !copy.open(QIODevice::WriteOnly) || copy.write(file.bytes) != file.bytes.size())
        return {{}, asSentence(noScratchFileReason())};
    // Closed so every byte is on disk before QSettings opens the file by name.
    copy.close();

    QSettings ini(copy.fileName(), QSettings::IniFormat);
    PackInfo info;
    info.title = fitToShow(ini.value(QStringLiteral("pack/title")).toString(), packTitleLength);
    info.author = fitToShow(ini.value(QStringLiteral("pack/author")).toString(), packAuthorLength);
    // All ten stage groups are read whatever the pack holds; keys that are absent give no time and
    // an empty digest.
    for (int stage = 1; stage <= slotsPerMode; ++stage) {
        ini.beginGroup(stageGroup(stage));
        // For stage 3, the normal time goes to slot 3 and the reverse time to slot 13.
        info.authorTimes[recordSlot(stage, Mode::Normal)] = lapFrom(ini.value(normalKey));
        info.authorTimes[recordSlot(stage, Mode::Reverse)] = lapFrom(ini.value(reverseKey));
        info.pictureDigests[stage] = digestFrom(ini.value(pictureKey));
        ini.endGroup();
    }
    return {info, {}};
}

// The draft is built in a scratch folder and its bytes are then handed to saveFileAtomically.
// Empty fields and absent times or digests are left out, so they read back as missing.
QString writePackInfo(const QString &packFolder, const PackInfo &info)
{
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return asSentence(noScratchFileReason());
    const QString draft = scratch.filePath(packInfoFileName());
    {
        // Scoped so that sync and the status check end before the draft is read back.
        QSettings ini(draft, QSettings::IniFormat);
        if (!info.title.isEmpty())
            ini.setValue(QStringLiteral("pack/title"), info.title);
        if (!info.author.isEmpty())
            ini.setValue(QStringLiteral("pack/author"), info.author);
        for (int stage = 1; stage <= slotsPerMode; ++stage) {
            const auto normal = info.authorTime(stage, Mode::Normal);
            const auto reverse = info.authorTime(stage, Mode::Reverse);
            if (normal)
                ini.setValue(stageGroup(stage) + u'/' + normalKey, *normal);
            if (reverse)
                ini.setValue(stageGroup(stage) + u'/' + reverseKey, *reverse);
            if (!info.pictureDigests[stage].isEmpty())
                ini.setValue(stageGroup(stage) + u'/' + pictureKey, info.pictureDigests[stage]);
        }
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return asSentence(noScratchFileReason());
    }
    QFile written(draft);
    if (!written.open(QIODevice::ReadOnly))
        return asSentence(noScratchFileReason());
    const SaveOutcome saved = saveFileAtomically(packInfoPath(packFolder), written.readAll());
    // The failure is null when the save went through.
    return saved.failure;
}

} // namespace zam
