// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/infodialog.h"

namespace zam {

// Shown when the player touches a wall.
class GameOverWindow : public InfoDialog {
    Q_DECLARE_TR_FUNCTIONS(zam::GameOverWindow)
public:
    explicit GameOverWindow(QWidget *parent = nullptr);
};

} // namespace zam
