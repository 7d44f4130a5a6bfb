// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/runbodycheck.h"

#include "board/core/runbody.h"
#include "logic/history/pathtext.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace zam::fuzz {
namespace {

// Writes a taken run back out as the compact JSON body the reader takes: the mode as its word and
// the path as the text the reader kept (pathText), not as text formatted from run.path. The second
// read below compares field by field with this.
QByteArray bodyOf(const board::RunBody &run)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("id"), run.id},
                                     {QStringLiteral("pack"), run.pack},
                                     {QStringLiteral("stage"), run.stage},
                                     {QStringLiteral("mode"), board::modeWord(run.mode)},
                                     {QStringLiteral("lap"), run.lap},
                                     {QStringLiteral("path"), run.pathText}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

QStringList runBodyFaults(const QByteArray &input)
{
    QStringList faults;
    const auto read = board::readRunBody(input);
    // A refused input is a fault only when its refusal names no field or gives no reason; nothing
    // else about a refused input is checked.
    if (const auto *refusal = std::get_if<board::FieldRefusal>(&read)) {
        if (refusal->field.isEmpty() || refusal->reason.isEmpty())
            faults << QStringLiteral("a refusal without its field or reason");
        return faults;
    }
    const board::RunBody &run = std::get<board::RunBody>(read);
    // Any input longer than runBodyCap must be refused before it is taken, so the 8 MiB body in
    // the corpus test must end up in the refusal branch above.
    if (input.size() > board::runBodyCap)
        faults << QStringLiteral("a body over the cap was taken");
    // The id is checked only for its length of 36 and for holding no upper-case letter.
    if (run.id.size() != 36 || run.id != run.id.toLower())
        faults << QStringLiteral("id %1 is no lower-case UUID").arg(run.id);
    if (!board::isPackId(run.pack))
        faults << QStringLiteral("pack %1 is no pack id").arg(run.pack);
    if (run.stage < 1 || run.stage > slotsPerMode)
        faults << QStringLiteral("stage %1 out of range").arg(run.stage);
    if (run.lap < 1 || run.lap > RunPath::longestKept)
        faults << QStringLiteral("lap %1 out of range").arg(run.lap);
    if (run.path.empty())
        faults << QStringLiteral("an empty path was taken");
    // The path must come back unchanged through formatPathText then parsePathText; a nullopt from
    // the parse counts as a difference.
    if (parsePathText(formatPathText(run.path)) != std::optional(run.path))
        faults << QStringLiteral("the path does not read back the same");
    // The run, written out again and read again, must be taken again and match in every field but
    // pathText.
    const auto again = board::readRunBody(bodyOf(run));
    if (!std::holds_alternative<board::RunBody>(again)) {
        faults << QStringLiteral("the run written out again is refused");
    } else {
        const board::RunBody &second = std::get<board::RunBody>(again);
        if (second.id != run.id || second.pack != run.pack || second.stage != run.stage || second.mode != run.mode
            || second.lap != run.lap || second.path != run.path)
            faults << QStringLiteral("the run written out again reads as another");
    }
    return faults;
}

} // namespace zam::fuzz
