// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/infodialog.h"

namespace zam {

// Shown when the player reaches the goal.
class StageClearWindow : public InfoDialog {
public:
    explicit StageClearWindow(QWidget *parent = nullptr);
};

} // namespace zam
