// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/infodialog.h"

namespace zam {

// The version window: title, author, contact and version number.
class VersionWindow : public InfoDialog {
    Q_DECLARE_TR_FUNCTIONS(zam::VersionWindow)
public:
    explicit VersionWindow(QWidget *parent = nullptr);
};

} // namespace zam
