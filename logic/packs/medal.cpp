// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/packs/medal.h"

namespace zam {

Medal medalFor(LapTime lap, std::optional<LapTime> authorTime)
{
    if (!authorTime || lap <= 0 || lap >= noRecord)
        return Medal::None;
    // In tenths, so the multiples stay whole numbers.
    const qint64 tenths = qint64{lap} * 10;
    const qint64 author = *authorTime;
    if (lap <= author)
        return Medal::Author;
    if (tenths <= author * 12)
        return Medal::Gold;
    if (tenths <= author * 15)
        return Medal::Silver;
    if (tenths <= author * 20)
        return Medal::Bronze;
    return Medal::None;
}

QString medalName(Medal medal)
{
    switch (medal) {
    case Medal::Author:
        return QStringLiteral("作者");
    case Medal::Gold:
        return QStringLiteral("金");
    case Medal::Silver:
        return QStringLiteral("銀");
    case Medal::Bronze:
        return QStringLiteral("銅");
    case Medal::None:
        break;
    }
    return {};
}

} // namespace zam
