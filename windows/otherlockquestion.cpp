/*
 * Asks the player whether to play on with a record folder held by a game on another computer,
 * naming that computer and how long ago.
 */
#include "otherlockquestion.h"

#include "formkit.h"
#include "lockholder.h"

namespace zam {

QString otherComputerQuestion(const LockHolder &holder)
{
    return QStringLiteral("別のコンピューター（%1）で動いているザムロクの記録フォルダーです（%2前から）。\nこのまま遊びますか？")
        .arg(holder.host, ageInWords(holder.ageSeconds));
}

bool askPlayDespiteOtherComputer(const LockHolder &holder)
{
    return askYesNo(nullptr, otherComputerQuestion(holder));
}

} // namespace zam
