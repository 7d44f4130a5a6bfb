// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/stagecheck.h"

#include "logic/pixelkind.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>

namespace zam {
namespace {

// Enough to find them in a painting program; the window can mark the rest.
constexpr std::size_t positionsListed = 5;

// Everything one pass over the pixels finds. The kinds are kept with a ring of wall round them,
// so that every pixel has eight neighbours at fixed offsets and the fill needs no bounds check.
struct Survey {
    int width = 0;
    int height = 0;
    // Indices into kinds, already ringed, of the start pixels, in row order; the fill below begins
    // from all of them at once.
    std::ptrdiff_t stride = 0;    // width + 2
    std::vector<PixelKind> kinds; // row by row from the top, ringed
    std::vector<std::size_t> starts;
    // Only whether a goal exists; the fill finds goal pixels for itself through kinds.
    bool anyGoal = false;
    // Picture coordinates, not ringed indices, of pixels of no known kind, in row order, as the
    // warning reports them.
    std::vector<QPoint> strays;

    // For any pixel inside the ring all eight steps land in kinds; with a stride of 602, the pixel
    // above-left is i − 603 and the one below-right is i + 603.
    std::array<std::ptrdiff_t, 8> neighbourOffsets() const
    {
        return {-stride - 1, -stride, -stride + 1, -1, 1, stride - 1, stride, stride + 1};
    }
    // Undoes the ring: with a stride of 602, index 1205 is ringed column 1 of ringed row 2, which
    // is picture point (0, 1).
    QPoint pointAt(std::size_t i) const
    {
        const auto ringed = static_cast<std::size_t>(stride);
        return {static_cast<int>(i % ringed) - 1, static_cast<int>(i / ringed) - 1};
    }
};

Survey survey(const StagePicture &picture)
{
    Survey s;
    s.width = picture.width();
    s.height = picture.height();
    s.stride = s.width + 2;
    // Every cell starts as wall and only the interior is overwritten below, which is what leaves
    // the one-pixel ring of wall.
    s.kinds.assign(static_cast<std::size_t>(s.stride) * static_cast<std::size_t>(s.height + 2), PixelKind::Wall);
    for (int y = 0; y < s.height; ++y) {
        // Picture row y lands in ringed row y + 1, one cell past the left ring; for a 600-wide
        // picture, row 0 begins at index 603.
        auto i = static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(s.stride) + 1;
        int x = 0;
        for (const std::uint32_t word : picture.qtRgb32Row(y)) {
            const PixelKind kind = pixelKindOf(fromQtRgb(word));
            if (kind == PixelKind::Start)
                s.starts.push_back(i);
            else if (kind == PixelKind::Goal)
                s.anyGoal = true;
            else if (kind == PixelKind::Other)
                s.strays.emplace_back(x, y);
            // Other pixels are stored too; whether the fill may cross a kind is left to walkable.
            s.kinds[i] = kind;
            // i and x move together: i places the kind in the ringed grid, x gives the coordinate
            // a stray is reported at.
            ++i;
            ++x;
        }
    }
    return s;
}

// Pixel by 8-neighbouring pixel, as the pointer's path is walked, over road, rest, start and goal.
bool goalReachable(const Survey &s)
{
    // A depth-first fill that stops at the first goal pixel it takes off the stack, so a reachable
    // goal ends it early.
    const auto offsets = s.neighbourOffsets();
    std::vector<std::uint8_t> reached(s.kinds.size(), 0);
    // Each pixel is put on the stack once at most: one allocation, never grown.
    std::vector<std::size_t> todo;
    todo.reserve(s.kinds.size());
    todo = s.starts;
    // Marked before the loop, so no start is pushed a second time as another start's neighbour.
    for (const std::size_t i : todo)
        reached[i] = 1;
    while (!todo.empty()) {
        const std::size_t i = todo.back();
        todo.pop_back();
        if (s.kinds[i] == PixelKind::Goal)
            return true;
        for (const std::ptrdiff_t offset : offsets) {
            const std::size_t j = i + static_cast<std::size_t>(offset);
            // Marking when pushed rather than when popped is what keeps each pixel to one place on
            // the stack.
            if (!reached[j] && walkable(s.kinds[j])) {
                reached[j] = 1;
                todo.push_back(j);
            }
        }
    }
    // The stack ran empty: every pixel joined to a start through walkable pixels was visited and
    // none was a goal.
    return false;
}

// The start pixels with a goal pixel among their eight neighbours.
std::vector<QPoint> startsTouchingGoal(const Survey &s)
{
    // Start pixels are always inside the ring, so their neighbours never fall outside kinds; a
    // start on the picture's edge sees the ring as wall, never as goal.
    const auto offsets = s.neighbourOffsets();
    std::vector<QPoint> touching;
    for (const std::size_t i : s.starts)
        if (std::ranges::any_of(offsets, [&](std::ptrdiff_t offset) {
                return s.kinds[i + static_cast<std::size_t>(offset)] == PixelKind::Goal;
            }))
            touching.push_back(s.pointAt(i));
    return touching;
}

// At most positionsListed pairs "x,y" joined by spaces, then "…" when there are more; seven points
// give five pairs and the ellipsis.
QString listed(const std::vector<QPoint> &points)
{
    QStringList shown;
    for (std::size_t i = 0; i < std::min(points.size(), positionsListed); ++i)
        shown << QStringLiteral("%1,%2").arg(points[i].x()).arg(points[i].y());
    if (points.size() > positionsListed)
        shown << QStringLiteral("…");
    return shown.join(u' ');
}

// A refusal never carries pixels to mark.
StageFinding refusal(StageFinding::Kind kind, QString summary, QString details)
{
    return {kind, true, std::move(summary), std::move(details), {}};
}

StageFinding warning(StageFinding::Kind kind, QString summary, QString details, std::vector<QPoint> where = {})
{
    return {kind, false, std::move(summary), std::move(details), std::move(where)};
}

} // namespace

bool StageCheck::playable() const
{
    // True when no finding refuses, and so also when there are no findings at all.
    return std::ranges::none_of(findings, &StageFinding::refuses);
}

bool StageCheck::has(StageFinding::Kind kind) const
{
    return find(kind) != nullptr;
}

// The first finding of that kind, or nullptr; the pointer is into findings and lasts only while
// the vector is not changed.
const StageFinding *StageCheck::find(StageFinding::Kind kind) const
{
    const auto found = std::ranges::find(findings, kind, &StageFinding::kind);
    return found == findings.end() ? nullptr : &*found;
}

QString StageCheck::message() const
{
    // A refusal's line wins over a warning's, whatever order the findings are in.
    if (!playable())
        return QCoreApplication::translate("zam::StageCheck", "このステージの絵では遊べません。");
    if (!findings.empty())
        return QCoreApplication::translate("zam::StageCheck", "このステージの絵には気になる所があります。");
    return {};
}

QString StageCheck::details() const
{
    QStringList lines;
    for (const StageFinding &finding : findings) {
        //: A finding's mark before its summary, one to a line.
        lines << QCoreApplication::translate("zam::StageCheck", "・%1").arg(finding.summary);
        if (!finding.details.isEmpty())
            //: The finding's details under its summary, set in as far as the mark.
            lines << QCoreApplication::translate("zam::StageCheck", "　%1").arg(finding.details);
    }
    return lines.join(u'\n');
}

bool tooLargeForTheMap(QSize size)
{
    // Either side alone is enough: 601×300 is refused, 500×400 is not.
    return size.width() > stageMapSize.width() || size.height() > stageMapSize.height();
}

QString tooLargeReason(QSize size)
{
    return QCoreApplication::translate("zam::StageCheck", "絵が大きすぎます（%1×%2、最大%3×%4）")
        .arg(size.width())
        .arg(size.height())
        .arg(stageMapSize.width())
        .arg(stageMapSize.height());
}

StageCheck checkStage(const StagePicture &picture)
{
    using Kind = StageFinding::Kind;
    StageCheck check;
    auto &found = check.findings;
    // Nothing else about it matters, and a survey of a huge picture would keep the game waiting.
    if (tooLargeForTheMap(picture.size())) {
        found.push_back(refusal(Kind::TooLarge, QCoreApplication::translate("zam::StageCheck", "%1。").arg(tooLargeReason(picture.size())),
                                QCoreApplication::translate("zam::StageCheck", "600×400以内で描いてください。")));
        return check;
    }
    const Survey s = survey(picture);

    // A picture lacking both start and goal is given both refusals.
    if (s.starts.empty())
        found.push_back(refusal(Kind::NoStart, QCoreApplication::translate("zam::StageCheck", "スタート（青）がありません。"),
                                QCoreApplication::translate("zam::StageCheck", "スタートは青（#0000FF）で塗ってください。")));
    if (!s.anyGoal)
        found.push_back(refusal(Kind::NoGoal, QCoreApplication::translate("zam::StageCheck", "ゴール（赤）がありません。"),
                                QCoreApplication::translate("zam::StageCheck", "ゴールは赤（#FF0000）で塗ってください。")));
    // Filling needs a start to begin from and a goal to end on, so reachability is judged only
    // when both exist.
    if (!s.starts.empty() && s.anyGoal && !goalReachable(s))
        found.push_back(refusal(Kind::GoalUnreachable, QCoreApplication::translate("zam::StageCheck", "スタートからゴールまで道がつながっていません。"),
                                QCoreApplication::translate("zam::StageCheck", "道（灰色）と休憩所（緑）で、縦・横・斜めのどれかにつながるように塗ってください。")));

    // Pushed after every refusal, which keeps the refusals first; any size that differs here has
    // passed the size check, so it is smaller in at least one side.
    if (picture.size() != stageMapSize)
        found.push_back(warning(Kind::Size, QCoreApplication::translate("zam::StageCheck", "絵の大きさが600×400ではありません（%1×%2）。").arg(s.width).arg(s.height),
                                QCoreApplication::translate("zam::StageCheck", "描かれた大きさのまま遊びます。絵の外は壁です。")));
    if (!s.strays.empty())
        found.push_back(warning(Kind::StrayColours,
                                QCoreApplication::translate("zam::StageCheck", "決まった5色以外の色が %1 点あります（%2）。").arg(s.strays.size()).arg(listed(s.strays)),
                                QCoreApplication::translate("zam::StageCheck", "絵を描くソフトが色の境目をなめらかにすると、こうした色ができます。ゲームでは道と同じに扱います。"),
                                s.strays));
    if (auto touching = startsTouchingGoal(s); !touching.empty())
        found.push_back(warning(Kind::StartTouchesGoal, QCoreApplication::translate("zam::StageCheck", "スタートとゴールが接しています。"),
                                QCoreApplication::translate("zam::StageCheck", "一度動かすだけでゴールできてしまいます。"), std::move(touching)));
    return check;
}

} // namespace zam
