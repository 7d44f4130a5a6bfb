#pragma once

#include "infodialog.h"

namespace zam {

// The version window: title, author, contact and version number.
class form2 : public InfoDialog {
public:
    explicit form2(QWidget *parent = nullptr);
};

} // namespace zam
