// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

namespace zam {

// A command button that Return and Enter press when it has the focus, as the space bar does,
// the way buttons behave on the desktop the game was first made for. It is never a dialog's
// default button, so a Return elsewhere presses nothing.
class GameButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace zam
