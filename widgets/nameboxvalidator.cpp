// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/nameboxvalidator.h"

#include <algorithm>

namespace zam {

QValidator::State NameBoxValidator::validate(QString &input, int &pos) const
{
    // A high surrogate at the end is the first half of a pair whose second half was cut off by the
    // limit.
    if (!input.isEmpty() && input.back().isHighSurrogate()) {
        input.chop(1);
        // The cursor moves back if it sat past the dropped unit.
        pos = std::min(pos, static_cast<int>(input.size()));
    }
    // Every input is accepted; the orphaned half is the only change.
    return Acceptable;
}

} // namespace zam
