// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/bestlapfile.h"

#include <QByteArray>
#include <QStringList>

namespace zam::fuzz {

// Bytes as a C string literal would show them, for messages about binary input.
QString escaped(const QByteArray &bytes);

// What differs between two tables (every time, every name, the check line's bytes);
// empty when they hold the same.
QStringList tableDifferences(const RecordTable &a, const RecordTable &b);

// Reads `input`, saves the table, reads that and saves again, as a player's game does on every
// start and quit. Returns what went wrong; empty when the second read and save change nothing
// and the reader claimed nothing the input did not hold.
QStringList roundTripFaults(const QByteArray &input);

} // namespace zam::fuzz
