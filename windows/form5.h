#pragma once

#include "infodialog.h"

namespace zam {

// Shown when the player reaches the goal.
class Form5 : public InfoDialog {
public:
    explicit Form5(QWidget *parent = nullptr);
};

} // namespace zam
