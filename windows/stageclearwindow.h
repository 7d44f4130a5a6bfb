// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/infodialog.h"

namespace zam {

// Shown when the player reaches the goal.
class StageClearWindow : public InfoDialog {
    Q_DECLARE_TR_FUNCTIONS(zam::StageClearWindow)
public:
    explicit StageClearWindow(QWidget *parent = nullptr);
};

} // namespace zam
