// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/filestagepictures.h"

#include "assets/gameassets.h"
#include "assets/imagepicture.h"
#include "stages/picturefile/stagepicturefile.h"

#include <QFile>
#include <QImage>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <utility>

namespace zam {
namespace {

// Long enough for the frame of the stage just shown to be painted first; far shorter than any
// player takes to click again.
constexpr int readAheadDelayMs = 40;

} // namespace

FileStagePictures::FileStagePictures(StageSet stages)
    : stages_(stages)
{
}

FileStagePictures::FileStagePictures(StageSet stages, std::vector<QByteArray> kept)
    : stages_(stages)
    , kept_(std::move(kept))
{
}

FileStagePictures::FileStagePictures(const DataLocation &data)
    : FileStagePictures(StageSet::builtIn(data))
{
}

std::optional<FileStagePictures::FileIdentity> FileStagePictures::identify(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    constexpr qint64 ns = 1'000'000'000;
    return FileIdentity{static_cast<qint64>(info.st_size),
                        static_cast<qint64>(info.st_mtim.tv_sec) * ns + info.st_mtim.tv_nsec,
                        static_cast<qint64>(info.st_ctim.tv_sec) * ns + info.st_ctim.tv_nsec,
                        static_cast<quint64>(info.st_ino), static_cast<quint64>(info.st_dev)};
}

std::optional<FileStagePictures::FileIdentity> FileStagePictures::identify(int stage) const
{
    if (!kept_.empty())
        return FileIdentity{};
    return identify(stages_.picturePath(stage));
}

std::variant<QImage, StagePictureRefusal> FileStagePictures::read(int stage) const
{
    const QString path = stages_.picturePath(stage);
    if (kept_.empty())
        return loadStagePicture(path);
    if (stage < 1 || static_cast<std::size_t>(stage) > kept_.size())
        return StagePictureRefusal{path, QStringLiteral("ファイルがありません")};
    return decodeStagePicture(kept_[static_cast<std::size_t>(stage) - 1], path);
}

std::variant<StagePicture, StagePictureRefusal> FileStagePictures::load(int stage)
{
    // The title is wanted at start and rarely after: decoded when asked, not kept.
    if (stage == 0)
        return toStagePicture(title_.valid() ? title_.get() : assets::titlePicture());
    const auto kept = std::find_if(prepared_.begin(), prepared_.end(), [stage](const Prepared &p) { return p.stage == stage; });
    std::optional<StagePicture> picture;
    std::optional<FileIdentity> file = identify(stage);
    if (kept != prepared_.end()) {
        if (file == kept->file)
            picture = std::move(kept->picture);
        prepared_.erase(kept);
    }
    if (!picture) {
        auto loaded = read(stage);
        if (auto *refusal = std::get_if<StagePictureRefusal>(&loaded))
            return std::move(*refusal);
        picture = toStagePicture(std::get<QImage>(loaded));
        if (identify(stage) != file)
            file.reset();
    }
    // The stage shown is read again after every run, to wipe the trail: a copy of it unpainted
    // costs far less than reading and decoding its file again while the result window opens.
    // Its digest is worked out once, and the copy keeps it.
    if (file) {
        picture->digest();
        prepared_.push_back({stage, *file, *picture});
    }
    QTimer::singleShot(readAheadDelayMs, &lifetime_, [this, stage] { readNeighboursOf(stage); });
    return std::move(*picture);
}

void FileStagePictures::readNeighboursOf(int stage)
{
    // Only the stage shown and the two around it are kept: at most three pictures' worth of memory.
    prepared_.remove_if([stage](const Prepared &p) { return p.stage < stage - 1 || p.stage > stage + 1; });
    for (int next : {stage + 1, stage - 1}) {
        if (next < 1 || next > stages_.stageCount() || readAhead(next))
            continue;
        const auto before = identify(next);
        if (!before)
            continue;
        auto loaded = read(next);
        // A file changed while being read is left for the switch to read afresh.
        if (!std::holds_alternative<QImage>(loaded) || identify(next) != before)
            continue;
        StagePicture picture = toStagePicture(std::get<QImage>(loaded));
        picture.digest();
        prepared_.push_back({next, *before, std::move(picture)});
    }
}

void FileStagePictures::readTitleAhead()
{
    // With no thread to be had, the title is decoded when it is wanted, as without this.
    if (!title_.valid())
        title_ = std::async(std::launch::async | std::launch::deferred, [] { return assets::titlePicture(); });
}

bool FileStagePictures::readAhead(int stage) const
{
    return std::any_of(prepared_.cbegin(), prepared_.cend(), [stage](const Prepared &p) { return p.stage == stage; });
}

} // namespace zam
