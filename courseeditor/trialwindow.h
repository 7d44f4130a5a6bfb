// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/datalocation.h"
#include "logic/game.h"
#include "logic/stageset.h"
#include "courseeditor/trialpicture.h"

#include <QTemporaryDir>
#include <QWidget>

namespace zam {

class PlayArea;

// A trial run of a course being made: the game's own rules on a set of one stage whose picture
// is held in memory, its records in a temporary folder that goes with the window, nothing
// written where the player keeps anything. Normal and reverse are both there to run.
class TrialWindow : public QWidget {
    Q_OBJECT
public:
    explicit TrialWindow(const StagePicture &picture, QWidget *parent = nullptr);
    ~TrialWindow() override;

Q_SIGNALS:
    // The author reached the goal: a lap of the course in that mode.
    void lapFinished(zam::Mode mode, zam::LapTime lap);
    // The window is going: the author is back at the editor.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QTemporaryDir records_;
    DataLocation data_;
    StageSet stages_;
    TrialPicture pictures_;
    // Made before the game, which shows itself there.
    PlayArea *area_;
    Game game_;
};

} // namespace zam
