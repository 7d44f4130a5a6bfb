// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tells whether anyone opened a FIFO for reading while it watched: a reader that should never
// have touched the FIFO is found out, and let go (it reads an end of file) rather than left
// blocked for ever, so a test of a start that used to hang fails instead of hanging.

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class FifoWatch {
public:
    explicit FifoWatch(const QString &path)
        : path_(QFile::encodeName(path))
    {
        made_ = ::mkfifo(path_.constData(), 0600) == 0;
        thread_ = std::thread([this] {
            while (!stop_) {
                // Opening the writing end without blocking succeeds only while a reader is there.
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    opened_ = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~FifoWatch()
    {
        stop_ = true;
        thread_.join();
    }
    FifoWatch(const FifoWatch &) = delete;
    FifoWatch &operator=(const FifoWatch &) = delete;

    bool made() const { return made_; }
    bool openedForReading() const { return opened_; }
    bool stillAFifo() const
    {
        struct stat st {};
        return ::lstat(path_.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    }

private:
    QByteArray path_;
    bool made_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<bool> opened_{false};
    std::thread thread_;
};
