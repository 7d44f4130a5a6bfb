// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/infodialog.h"

namespace zam {

// What each colour of a stage means.
class HelpWindow : public InfoDialog {
    Q_DECLARE_TR_FUNCTIONS(zam::HelpWindow)
public:
    explicit HelpWindow(QWidget *parent = nullptr);
};

} // namespace zam
