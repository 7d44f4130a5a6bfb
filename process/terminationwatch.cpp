// SPDX-License-Identifier: GPL-3.0-or-later
#include "process/terminationwatch.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>

#include <sys/signalfd.h>
#include <unistd.h>

namespace zam {
namespace {

sigset_t endingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace

void TerminationWatch::holdSignals()
{
    const sigset_t set = endingSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationWatch::TerminationWatch(QObject *parent)
    : QObject(parent)
{
    const sigset_t set = endingSignals();
    fd_ = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd_ < 0) {
        // Unheard, the signals would never end the game: let them kill it as before.
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        return;
    }
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationWatch::onSignal);
}

TerminationWatch::~TerminationWatch()
{
    // The notifier first: it must never watch a closed descriptor.
    delete notifier_;
    if (fd_ >= 0)
        ::close(fd_);
}

void TerminationWatch::onSignal()
{
    signalfd_siginfo info{};
    while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    }
    // Every event loop, a modal window's too: whatever the player was asked goes unanswered.
    QCoreApplication::exit(0);
}

} // namespace zam
