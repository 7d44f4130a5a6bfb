// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QValidator>

namespace zam {

// The name box holds three UTF-16 units, so a pasted emoji in third place would be cut in half.
// This drops the orphaned half: the limit never splits a character.
class NameBoxValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

} // namespace zam
