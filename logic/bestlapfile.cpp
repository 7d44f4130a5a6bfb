#include "bestlapfile.h"

#include "checkvalue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace zam {
namespace {

constexpr char codePage[] = "CP932";

std::optional<LapTime> parseTime(const QByteArray &field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

// A name whose bytes are not valid in the code page reads as empty rather than as garbage.
QString decodeName(const QByteArray &bytes)
{
    QStringDecoder decoder(codePage);
    QString name = decoder.decode(bytes);
    if (decoder.hasError() || !decoder.isValid())
        return {};
    return name;
}

QByteArray encodeName(const QString &name)
{
    QStringEncoder encoder(codePage);
    return encoder.encode(name);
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
            const QByteArray nameBytes = line.mid(openQuote + 1, closeQuote - openQuote - 1);
            result.table.bestnames[slot] = decodeName(nameBytes);
            if (slot == checkValueSlot)
                result.table.checkLineName = nameBytes;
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
        const QByteArray name =
            slot == checkValueSlot ? table.checkLineName : encodeName(table.bestnames[slot]);
        out += QByteArray::number(table.besttimes[slot]);
        out += ",\"";
        out += name;
        out += "\"\r\n";
    }
    return out;
}

BestLapRead readBestLapFile(const QString &path)
{
    QFile file(path);
    if (!file.exists()) {
        // First start: nothing recorded yet, and nothing for the check to complain about.
        BestLapRead fresh;
        fresh.table.besttimes[checkValueSlot] = checkValue(fresh.table);
        return fresh;
    }
    if (!file.open(QIODevice::ReadOnly))
        return {BestLapRead::State::Damaged, RecordTable::fresh()};
    return parseBestLapFile(file.readAll());
}

bool saveBestLapFile(const QString &path, const RecordTable &table)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray content = formatBestLapFile(table);
    // QSaveFile::commit() misses a write error that only shows when its buffer is flushed
    // (a full disk, a size limit) and would replace the old file with a cut one: flush first.
    if (file.write(content) != content.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace zam
