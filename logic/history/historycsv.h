// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zam {

// Comma-separated values as spreadsheets read them (RFC 4180): a field holding a comma, a double
// quote or a line break is put in double quotes, each double quote inside doubled; lines end in
// CR LF; UTF-8 without a byte-order mark. A field that begins with =, +, -, @, a tab or a carriage
// return gets a single quote in front, so that a spreadsheet shows it as text and never runs it
// as a formula (a history edited by hand or copied from elsewhere may hold anything).
QString csvField(const QString &value);
QByteArray csvLine(const QStringList &fields);

} // namespace zam
