// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/history/historycsv.h"

namespace zam {

namespace {

// What a spreadsheet takes for the start of a formula (with tab and carriage return, which some
// take as a cell's leading blank before one).
bool readsAsFormula(const QString &value)
{
    static constexpr QStringView formulaStarts = u"=+-@\t\r";
    return !value.isEmpty() && formulaStarts.contains(value.front());
}

} // namespace

QString csvField(const QString &value)
{
    // A cell a spreadsheet would run shows as the text it is instead: a leading single quote is
    // the spreadsheets' own mark for "this is text".
    const QString shown = readsAsFormula(value) ? u'\'' + value : value;
    if (!shown.contains(u',') && !shown.contains(u'"') && !shown.contains(u'\n') && !shown.contains(u'\r'))
        return shown;
    QString quoted = shown;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QByteArray csvLine(const QStringList &fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString &field : fields)
        quoted << csvField(field);
    return quoted.join(u',').toUtf8() + "\r\n";
}

} // namespace zam
