// SPDX-License-Identifier: GPL-3.0-or-later
#include "process/otherlockquestion.h"

#include "widgets/formkit.h"
#include "process/lockholder.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace zam {

QString otherComputerQuestion(const LockHolder &holder)
{
    return QCoreApplication::translate("zam::OtherLockQuestion", "別のコンピューター（%1）で動いているザムロクの記録フォルダーです（%2前から）。\nこのまま遊びますか？")
        .arg(holder.host, ageInWords(holder.ageSeconds));
}

bool askPlayDespiteOtherComputer(const LockHolder &holder)
{
    // Asked before the game's window exists: nothing else runs, so the answer is waited for.
    const auto question = makeYesNoQuestion(nullptr, otherComputerQuestion(holder));
    question->exec();
    return answeredYes(*question);
}

} // namespace zam
