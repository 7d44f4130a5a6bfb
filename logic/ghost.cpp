// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/ghost.h"

#include "logic/bestlapfile.h"
#include "logic/stagepicture.h"

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace zam {
namespace {

constexpr char magic[] = "zamroku-ghost";
// 2 adds the picture line; a file of version 1 is still read, its picture unknown.
constexpr int formatVersion = 2;
constexpr int firstVersion = 1;

std::optional<qint64> number(QByteArrayView field)
{
    bool ok = false;
    const qint64 value = field.toLongLong(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

// The file's lines in turn, looked at where they lie: a ghost holds up to an hour of points.
class Lines {
public:
    explicit Lines(QByteArrayView bytes) : rest_(bytes) {}
    // The next line without its '\n'; nothing when no complete line is left.
    std::optional<QByteArrayView> next()
    {
        const qsizetype end = rest_.indexOf('\n');
        if (end < 0)
            return std::nullopt;
        const QByteArrayView line = rest_.first(end);
        rest_ = rest_.sliced(end + 1);
        return line;
    }
    bool atEnd() const { return rest_.isEmpty(); }

private:
    QByteArrayView rest_;
};

// Exactly `count` fields with one space between each.
template<std::size_t count>
std::optional<std::array<QByteArrayView, count>> fields(QByteArrayView line)
{
    std::array<QByteArrayView, count> out;
    for (std::size_t i = 0; i < count; ++i) {
        const qsizetype space = i + 1 < count ? line.indexOf(' ') : line.size();
        if (space < 0 || (i + 1 == count && line.contains(' ')))
            return std::nullopt;
        out[i] = line.first(space);
        line = line.sliced(std::min(space + 1, line.size()));
    }
    return out;
}

// "key value" with exactly that key.
std::optional<QByteArrayView> valueOf(std::optional<QByteArrayView> line, const char *key)
{
    const auto parts = line ? fields<2>(*line) : std::nullopt;
    if (!parts || (*parts)[0] != QByteArrayView(key))
        return std::nullopt;
    return (*parts)[1];
}

// A holder's name as long as a whole record file still fits the head of a ghost file: each byte
// of the code page can become a character of three UTF-8 bytes, written as six hex digits.
static_assert(ghostHeadCap >= bestLapFileCap * 3 * 2 + 1024);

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
    if (points_.back().tick == tick) {
        points_.back().at = at;
        return;
    }
    // Never more than a ghost file may hold, whatever the ticks say.
    if (std::ssize(points_) >= mostPoints) {
        tooLong_ = true;
        points_.clear();
        return;
    }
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

quint64 pictureDigest(const StagePicture &picture)
{
    return picture.digest();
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
    out += "picture " + QByteArray::number(ghost.picture, 16).rightJustified(16, '0') + '\n';
    out += "points " + QByteArray::number(static_cast<qsizetype>(ghost.path.size())) + '\n';
    for (const PathPoint &p : ghost.path)
        out += QByteArray::number(p.tick) + ' ' + QByteArray::number(p.at.x()) + ' '
               + QByteArray::number(p.at.y()) + '\n';
    return out;
}

std::optional<Ghost> parseGhostFile(int slot, const QByteArray &bytes)
{
    if (bytes.size() > ghostFileCap)
        return std::nullopt;
    Lines lines(bytes);
    const auto firstLine = lines.next();
    const bool current = firstLine == QByteArrayView(QByteArray(magic) + ' ' + QByteArray::number(formatVersion));
    if (!current && firstLine != QByteArrayView(QByteArray(magic) + ' ' + QByteArray::number(firstVersion)))
        return std::nullopt;

    const auto slotField = valueOf(lines.next(), "slot");
    const auto lapField = valueOf(lines.next(), "lap");
    const auto holderField = valueOf(lines.next(), "holder");
    quint64 picture = 0;
    if (current) {
        const auto pictureField = valueOf(lines.next(), "picture");
        bool ok = false;
        picture = pictureField && pictureField->size() == 16 ? pictureField->toULongLong(&ok, 16) : 0;
        if (!ok)
            return std::nullopt;
    }
    const auto countField = valueOf(lines.next(), "points");
    if (!slotField || !lapField || !holderField || !countField)
        return std::nullopt;
    const auto fileSlot = number(*slotField);
    const auto lap = number(*lapField);
    const auto count = number(*countField);
    // A lap of the longest kept run or more, or more points than it has ticks, no run recorded:
    // refused before room is made for them.
    if (fileSlot != slot || !lap || *lap < 0 || *lap >= RunPath::longestKept || !count || *count < 1
        || *count > RunPath::mostPoints)
        return std::nullopt;

    Ghost ghost;
    ghost.lap = static_cast<LapTime>(*lap);
    ghost.picture = picture;
    if (*holderField != "-") {
        const QByteArray utf8 = QByteArray::fromHex(holderField->toByteArray());
        if (utf8.toHex() != *holderField)
            return std::nullopt;
        ghost.holder = QString::fromUtf8(utf8);
    }
    ghost.path.reserve(static_cast<std::size_t>(*count));
    for (qint64 i = 0; i < *count; ++i) {
        const auto line = lines.next();
        const auto point = line ? fields<3>(*line) : std::nullopt;
        if (!point)
            return std::nullopt;
        const auto tick = number((*point)[0]);
        const auto x = number((*point)[1]);
        const auto y = number((*point)[2]);
        // The goal is reached while the clock shows the lap: it counts from the tick after.
        if (!tick || !x || !y || *tick < 0 || *tick > ghost.lap + 1 || std::abs(*x) > ghostFarthest
            || std::abs(*y) > ghostFarthest)
            return std::nullopt;
        // Ticks only go forwards, one point each.
        if (!ghost.path.empty() && *tick <= ghost.path.back().tick)
            return std::nullopt;
        ghost.path.push_back({static_cast<LapTime>(*tick), QPoint(static_cast<int>(*x), static_cast<int>(*y))});
    }
    if (!lines.atEnd())
        return std::nullopt;
    return ghost;
}

} // namespace zam
