// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/datalocation.h"
#include "logic/stagepicturesource.h"
#include "logic/stageset.h"

#include <QImage>
#include <QObject>

#include <QByteArray>

#include <future>
#include <list>
#include <vector>

namespace zam {

// The pictures of a set's stages; stage 0 is the title picture built into the game.
//
// The built-in stages are read from their files afresh on every call unless the file is the
// very one read before: their records belong to the stage number, so an edited picture shows
// at the next switch. A pack's records belong to its pictures' contents (the pack's records
// name), so a pack plays the pictures as they were read when it was opened, whatever becomes
// of the files meanwhile: a changed pack is a new pack, played once it is opened again.
//
// A stage switch waited on decoding its picture: after each stage is shown, the stages either
// side of it are decoded ahead, once the window has had time to paint. A picture read ahead
// from a file is handed out only while the file is unchanged (size, times and inode). The
// stage shown is kept unpainted too, for the fresh picture after each run.
class FileStagePictures : public StagePictureSource {
public:
    // The location the set names is held by the window that holds the game, which reads it too.
    explicit FileStagePictures(StageSet stages);
    // A pack's stages, their pictures the files' bytes as read when it was opened, stage 1 first.
    FileStagePictures(StageSet stages, std::vector<QByteArray> kept);
    // The built-in stages, in the folders `data` names.
    explicit FileStagePictures(const DataLocation &data);
    explicit FileStagePictures(DataLocation &&) = delete;

    std::variant<StagePicture, StagePictureRefusal> load(int stage) override;

    // Whether `stage`'s picture has been read ahead and waits to be handed out.
    bool readAhead(int stage) const;
    // Starts decoding the title on another thread, for the next load of stage 0: at start the
    // window's controls are built meanwhile on the other core.
    void readTitleAhead();
    // Takes over the title `other` is decoding ahead: the title is the same whatever the set.
    void takeTitleFrom(FileStagePictures &other) { title_ = std::move(other.title_); }

private:
    struct FileIdentity {
        qint64 size = -1;
        qint64 modified = 0; // ns
        qint64 changed = 0;  // ns
        quint64 inode = 0;
        quint64 device = 0;
        bool operator==(const FileIdentity &) const = default;
    };
    struct Prepared {
        int stage = 0;
        FileIdentity file;
        StagePicture picture;
    };
    static std::optional<FileIdentity> identify(const QString &path);
    // The file's identity now; kept bytes never change.
    std::optional<FileIdentity> identify(int stage) const;
    std::variant<QImage, StagePictureRefusal> read(int stage) const;
    void readNeighboursOf(int stage);

    StageSet stages_;
    std::vector<QByteArray> kept_; // none: the built-in stages, read from their files
    std::list<Prepared> prepared_;
    std::future<QImage> title_;
    // Ends the pending read ahead with this object.
    QObject lifetime_;
};

} // namespace zam
