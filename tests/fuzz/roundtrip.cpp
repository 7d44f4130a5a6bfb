// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/roundtrip.h"

namespace zam::fuzz {
namespace {

// A name cannot decode to more characters than its bytes: every code page character is one
// or two bytes and lies in the Basic Multilingual Plane.
void checkClaims(const QByteArray &input, const BestLapRead &read, QStringList &faults)
{
    // Parsing bytes must never yield Missing, since that state stands for a file that is not
    // there.
    if (read.state == BestLapRead::State::Missing)
        faults << QStringLiteral("content read as a missing file");
    // A readable file needs at least checkValueSlot − 1 line ends.
    if (read.state == BestLapRead::State::Readable && input.count('\n') < checkValueSlot - 1)
        faults << QStringLiteral("readable with only %1 line ends").arg(input.count('\n'));
    // Slot 0 must never be filled: its time stays 0 and its name stays empty.
    if (read.table.besttimes[0] != 0 || !read.table.bestnames[0].isEmpty())
        faults << QStringLiteral("slot 0 was written");
    // The check line name must be taken from the input bytes, not invented by the reader.
    if (!input.contains(read.table.checkLineName))
        faults << QStringLiteral("check line name %1 is not in the input").arg(escaped(read.table.checkLineName));
    // Slots 1 to checkValueSlot inclusive are checked, including the check value's own slot.
    for (int slot = 1; slot <= checkValueSlot; ++slot)
        if (read.table.bestnames[slot].size() > input.size())
            faults << QStringLiteral("slot %1: a name longer than the input").arg(slot);
}

} // namespace

QString escaped(const QByteArray &bytes)
{
    // Quotes and backslashes get a backslash, printable ASCII is kept, and other bytes become \xNN
    // in lowercase hex. For example, the bytes a, 0x0A, " give "a\x0a\"".
    QString out = QStringLiteral("\"");
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '"' || b == '\\')
            out += QChar(u'\\');
        if (b >= 0x20 && b < 0x7F)
            out += QChar(char16_t(b));
        else
            out += QStringLiteral("\\x%1").arg(b, 2, 16, QChar(u'0'));
    }
    return out + u'"';
}

QStringList tableDifferences(const RecordTable &a, const RecordTable &b)
{
    QStringList differences;
    // Every array slot, including slot 0, is compared, and names are shown as escaped UTF-8.
    for (int slot = 0; slot < slotArraySize; ++slot) {
        if (a.besttimes[slot] != b.besttimes[slot])
            differences << QStringLiteral("slot %1 time %2 then %3").arg(slot).arg(a.besttimes[slot]).arg(b.besttimes[slot]);
        if (a.bestnames[slot] != b.bestnames[slot])
            differences << QStringLiteral("slot %1 name %2 then %3")
                               .arg(slot)
                               .arg(escaped(a.bestnames[slot].toUtf8()), escaped(b.bestnames[slot].toUtf8()));
    }
    // The kept raw name bytes are compared separately from the decoded names.
    for (int slot = 0; slot < slotArraySize; ++slot)
        if (a.keptNameBytes[slot] != b.keptNameBytes[slot])
            differences << QStringLiteral("slot %1 kept name bytes %2 then %3")
                               .arg(slot)
                               .arg(escaped(a.keptNameBytes[slot]), escaped(b.keptNameBytes[slot]));
    if (a.checkLineName != b.checkLineName)
        differences << QStringLiteral("check line name %1 then %2").arg(escaped(a.checkLineName), escaped(b.checkLineName));
    return differences;
}

QStringList roundTripFaults(const QByteArray &input)
{
    QStringList faults;
    // Any bytes at all are read first, just as a record file from disk would be.
    const BestLapRead first = parseBestLapFile(input);
    checkClaims(input, first, faults);

    // Whatever was read is saved and read back, and the saved file must pass the same claims.
    const QByteArray saved = formatBestLapFile(first.table);
    const BestLapRead second = parseBestLapFile(saved);
    checkClaims(saved, second, faults);
    // Whatever was read, what the game writes must read back as intact.
    if (second.state != BestLapRead::State::Readable)
        faults << QStringLiteral("a saved file reads as damaged: %1").arg(escaped(saved));

    // Reading, saving and reading again must change no slot, name, kept byte or check line name.
    for (const QString &d : tableDifferences(first.table, second.table))
        faults << QStringLiteral("read, saved, read: ") + d;
    // Saving the re-read table must give byte-for-byte the same file, so a second save changes
    // nothing.
    const QByteArray savedAgain = formatBestLapFile(second.table);
    if (savedAgain != saved)
        faults << QStringLiteral("saved %1 then %2").arg(escaped(saved), escaped(savedAgain));
    return faults;
}

} // namespace zam::fuzz
