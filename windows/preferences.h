#pragma once

#include <QString>

namespace zam {

// The player's choices, kept between starts in zamroku/zamroku.conf in the user's config folder
// (~/.config, or XDG_CONFIG_HOME). Read once, at start, before the record folder is claimed,
// so that nothing in here can hold a start up while it holds the lock.
class Preferences {
public:
    // Defaults, unless the file is a regular file of sensible size that reads cleanly. Anything
    // else there (a FIFO that would block the read, a folder, a huge file) is left alone and is
    // never written over.
    static Preferences read();
    static QString filePath();

    bool ghostShown() const { return ghostShown_; }
    // Kept in the file when it may be written, for this run only otherwise.
    void setGhostShown(bool shown);

    // Nothing is written into `folder` (the record folder when the game may not use it).
    void keepOutOf(const QString &folder);

private:
    QString path_;
    bool writable_ = false;
    bool ghostShown_ = true;
};

} // namespace zam
