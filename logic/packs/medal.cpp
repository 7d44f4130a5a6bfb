// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/packs/medal.h"

#include <QCoreApplication>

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
        //: The medal for a lap as fast as the pack's author's.
        return QCoreApplication::translate("zam::Medal", "作者");
    case Medal::Gold:
        //: Gold medal
        return QCoreApplication::translate("zam::Medal", "金");
    case Medal::Silver:
        //: Silver medal
        return QCoreApplication::translate("zam::Medal", "銀");
    case Medal::Bronze:
        //: Bronze medal
        return QCoreApplication::translate("zam::Medal", "銅");
    case Medal::None:
        break;
    }
    return {};
}

} // namespace zam
