#pragma once

#include "infodialog.h"

namespace zam {

// Shown when the player touches a wall.
class Form6 : public InfoDialog {
public:
    explicit Form6(QWidget *parent = nullptr);
};

} // namespace zam
