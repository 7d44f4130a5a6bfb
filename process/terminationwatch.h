// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

namespace zam {

// A desktop that logs out sends SIGTERM, a terminal SIGINT or SIGHUP. Heard through the event
// loop, they end the game as its title bar's close button does: nothing saved, the lock and the
// wake-up socket given back, status 0.
class TerminationWatch : public QObject {
    Q_OBJECT
public:
    // Before any thread starts, so that no thread takes the signals: from then on they wait
    // for the watch.
    static void holdSignals();

    explicit TerminationWatch(QObject *parent = nullptr);
    ~TerminationWatch() override;

private:
    void onSignal();

    int fd_ = -1;
    QSocketNotifier *notifier_ = nullptr;
};

} // namespace zam
