#include "ghost.h"

#include <QList>

#include <algorithm>
#include <cstdlib>

namespace zam {
namespace {

constexpr char magic[] = "zamroku-ghost";
constexpr int formatVersion = 1;

std::optional<qint64> number(const QByteArray &field)
{
    bool ok = false;
    const qint64 value = field.toLongLong(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

// "key value" with exactly that key.
std::optional<QByteArray> valueOf(const QByteArray &line, const char *key)
{
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 2 || parts[0] != key)
        return std::nullopt;
    return parts[1];
}

} // namespace

void RunPath::start(QPoint at)
{
    points_ = {{0, at}};
    tooLong_ = false;
}

void RunPath::moved(LapTime laptime, QPoint at)
{
    if (tooLong_ || points_.empty())
        return;
    const LapTime tick = laptime + 1;
    if (tick > longestKept) {
        tooLong_ = true;
        points_.clear();
        return;
    }
    if (points_.back().tick == tick)
        points_.back().at = at;
    else
        points_.push_back({tick, at});
}

QPoint Ghost::positionAt(LapTime tick) const
{
    if (path.empty())
        return {};
    // The last point whose tick has come.
    const auto after = std::upper_bound(path.begin(), path.end(), tick,
                                        [](LapTime t, const PathPoint &p) { return t < p.tick; });
    return after == path.begin() ? path.front().at : std::prev(after)->at;
}

QByteArray formatGhostFile(int slot, const Ghost &ghost)
{
    QByteArray out;
    out += magic;
    out += ' ' + QByteArray::number(formatVersion) + '\n';
    out += "slot " + QByteArray::number(slot) + '\n';
    out += "lap " + QByteArray::number(ghost.lap) + '\n';
    // Hex keeps any name on one line, whatever it holds.
    out += "holder " + (ghost.holder.isEmpty() ? QByteArray("-") : ghost.holder.toUtf8().toHex()) + '\n';
    out += "points " + QByteArray::number(static_cast<qsizetype>(ghost.path.size())) + '\n';
    for (const PathPoint &p : ghost.path)
        out += QByteArray::number(p.tick) + ' ' + QByteArray::number(p.at.x()) + ' '
               + QByteArray::number(p.at.y()) + '\n';
    return out;
}

std::optional<Ghost> parseGhostFile(int slot, const QByteArray &bytes)
{
    if (!bytes.endsWith('\n'))
        return std::nullopt;
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();
    if (lines.size() < 5 || lines[0] != QByteArray(magic) + ' ' + QByteArray::number(formatVersion))
        return std::nullopt;

    const auto slotField = valueOf(lines[1], "slot");
    const auto lapField = valueOf(lines[2], "lap");
    const auto holderField = valueOf(lines[3], "holder");
    const auto countField = valueOf(lines[4], "points");
    if (!slotField || !lapField || !holderField || !countField)
        return std::nullopt;
    const auto fileSlot = number(*slotField);
    const auto lap = number(*lapField);
    const auto count = number(*countField);
    if (fileSlot != slot || !lap || *lap < 0 || *lap >= noRecord || !count || *count < 1
        || *count != lines.size() - 5)
        return std::nullopt;

    Ghost ghost;
    ghost.lap = static_cast<LapTime>(*lap);
    if (*holderField != "-") {
        const QByteArray utf8 = QByteArray::fromHex(*holderField);
        if (utf8.toHex() != *holderField)
            return std::nullopt;
        ghost.holder = QString::fromUtf8(utf8);
    }
    ghost.path.reserve(static_cast<std::size_t>(*count));
    for (qsizetype i = 5; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        if (fields.size() != 3)
            return std::nullopt;
        const auto tick = number(fields[0]);
        const auto x = number(fields[1]);
        const auto y = number(fields[2]);
        constexpr qint64 far = 1 << 20;
        // The goal is reached while the clock shows the lap: it counts from the tick after.
        if (!tick || !x || !y || *tick < 0 || *tick > ghost.lap + 1 || std::abs(*x) > far || std::abs(*y) > far)
            return std::nullopt;
        // Ticks only go forwards, one point each.
        if (!ghost.path.empty() && *tick <= ghost.path.back().tick)
            return std::nullopt;
        ghost.path.push_back({static_cast<LapTime>(*tick), QPoint(static_cast<int>(*x), static_cast<int>(*y))});
    }
    return ghost;
}

} // namespace zam
