#pragma once

#include "infodialog.h"

namespace zam {

// What each colour of a stage means.
class Form3 : public InfoDialog {
public:
    explicit Form3(QWidget *parent = nullptr);
};

} // namespace zam
