// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/datalocation.h"
#include "logic/stagepicturesource.h"
#include "logic/stageset.h"

#include <QImage>
#include <QObject>

#include <future>
#include <list>

namespace zam {

// The pictures of a set's stages as the game finds them, read afresh on every call unless the
// file is the very one read before; stage 0 is the title picture built into the game.
//
// A stage switch waited on reading and decoding its picture: after each stage is shown, the
// stages either side of it are read ahead, once the window has had time to paint. A picture
// read ahead is handed out only while its file is unchanged (size, times and inode), so an
// edited picture still shows at the next switch. The stage shown is kept unpainted too, for
// the fresh picture after each run.
class FileStagePictures : public StagePictureSource {
public:
    // The location the set names is held by the window that holds the game, which reads it too.
    explicit FileStagePictures(StageSet stages);
    // The original stages, in the folders `data` names.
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
    void readNeighboursOf(int stage);

    StageSet stages_;
    std::list<Prepared> prepared_;
    std::future<QImage> title_;
    // Ends the pending read ahead with this object.
    QObject lifetime_;
};

} // namespace zam
