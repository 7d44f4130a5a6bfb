// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/infodialog.h"

namespace zam {

// Shown when the player touches a wall.
class GameOverWindow : public InfoDialog {
public:
    explicit GameOverWindow(QWidget *parent = nullptr);
};

} // namespace zam
