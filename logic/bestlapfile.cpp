// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/bestlapfile.h"

#include "logic/checkvalue.h"
#include "logic/codepage.h"
#include "logic/storage/regularfile.h"

#include <QList>

#include <optional>

namespace zam {
namespace {

std::optional<LapTime> parseTime(const QByteArray &field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

QByteArray encodeName(const QString &name)
{
    return toCodePage(name).bytes;
}

struct DecodedName {
    QString shown;
    bool exact = true; // encoding `shown` gives the same bytes back
};

// What can be shown of a name; bytes the code page cannot read show as U+FFFD, which no typed
// name can hold, so a kept name is always told apart from a new one.
DecodedName decodeName(const QByteArray &bytes)
{
    const CodePageText decoded = fromCodePage(bytes);
    DecodedName name{decoded.text};
    if (!decoded.exact) {
        name.shown.replace(QChar(0x1A), QChar::ReplacementCharacter);
        if (!name.shown.contains(QChar::ReplacementCharacter))
            name.shown += QChar::ReplacementCharacter;
    }
    name.exact = decoded.exact && encodeName(name.shown) == bytes;
    return name;
}

QByteArray nameBytes(const RecordTable &table, int slot)
{
    if (slot == checkValueSlot)
        return table.checkLineName;
    const QByteArray &kept = table.keptNameBytes[slot];
    if (!kept.isNull() && decodeName(kept).shown == table.bestnames[slot])
        return kept;
    return encodeName(table.bestnames[slot]);
}

} // namespace

BestLapRead parseBestLapFile(const QByteArray &content)
{
    BestLapRead result;
    result.state = BestLapRead::State::Readable;

    const QList<QByteArray> lines = content.split('\n');
    for (int slot = 1; slot <= checkValueSlot; ++slot) {
        if (slot > lines.size()) {
            result.state = BestLapRead::State::Damaged;
            break;
        }
        QByteArray line = lines[slot - 1];
        if (line.endsWith('\r'))
            line.chop(1);

        const qsizetype comma = line.indexOf(',');
        const qsizetype openQuote = comma < 0 ? -1 : line.indexOf('"', comma + 1);
        const qsizetype closeQuote = line.lastIndexOf('"');
        const auto time = parseTime(comma < 0 ? line : line.left(comma));

        if (time)
            result.table.besttimes[slot] = *time;
        // Quotes and commas inside a name are not escaped by the writer: the name is everything
        // between the first quote after the comma and the last quote of the line.
        if (openQuote >= 0 && closeQuote > openQuote) {
            const QByteArray bytes = line.mid(openQuote + 1, closeQuote - openQuote - 1);
            const DecodedName name = decodeName(bytes);
            result.table.bestnames[slot] = name.shown;
            if (slot == checkValueSlot)
                result.table.checkLineName = bytes;
            else if (!name.exact)
                result.table.keptNameBytes[slot] = bytes;
        }
        if (!time || openQuote < 0 || closeQuote <= openQuote)
            result.state = BestLapRead::State::Damaged;
    }
    return result;
}

QByteArray formatBestLapFile(const RecordTable &table)
{
    QByteArray out;
    for (int slot = 1; slot <= checkValueSlot; ++slot) {
        out += QByteArray::number(table.besttimes[slot]);
        out += ",\"";
        out += nameBytes(table, slot);
        out += "\"\r\n";
    }
    return out;
}

BestLapRead readBestLapFile(const QString &path)
{
    const CappedRead file = readRegularFile(path, bestLapFileCap);
    if (file.status == CappedRead::Status::Read)
        return parseBestLapFile(file.bytes);

    // First start, or a file we must not judge: nothing recorded, nothing for the check to find.
    BestLapRead fresh;
    fresh.table.besttimes[checkValueSlot] = checkValue(fresh.table);
    if (file.status == CappedRead::Status::Unreadable) {
        fresh.state = BestLapRead::State::Unreadable;
        fresh.reason = file.reason;
    }
    return fresh;
}

SaveOutcome saveBestLapFile(const QString &path, const RecordTable &table)
{
    return saveFileAtomically(path, formatBestLapFile(table));
}

} // namespace zam
