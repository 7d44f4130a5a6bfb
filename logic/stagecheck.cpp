#include "logic/stagecheck.h"

#include "logic/pixelkind.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>

namespace zam {
namespace {

constexpr int stageWidth = 600;
constexpr int stageHeight = 400;
// Enough to find them in a painting program; the window can mark the rest.
constexpr std::size_t positionsListed = 5;

// Everything one pass over the pixels finds.
struct Survey {
    int width = 0;
    int height = 0;
    std::vector<PixelKind> kinds; // row by row from the top
    std::vector<std::size_t> starts;
    bool anyGoal = false;
    std::vector<QPoint> strays;

    QPoint pointAt(std::size_t i) const
    {
        const auto w = static_cast<std::size_t>(width);
        return {static_cast<int>(i % w), static_cast<int>(i / w)};
    }

    // Calls visit(index) for each of the up to eight pixels around pixel i.
    template<typename Visit>
    void forEachNeighbour(std::size_t i, Visit visit) const
    {
        const QPoint p = pointAt(i);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = p.x() + dx;
                const int y = p.y() + dy;
                if ((dx != 0 || dy != 0) && x >= 0 && y >= 0 && x < width && y < height)
                    visit(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
            }
    }
};

Survey survey(const StagePicture &picture)
{
    Survey s;
    s.width = picture.width();
    s.height = picture.height();
    s.kinds.reserve(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height));
    for (int y = 0; y < s.height; ++y) {
        int x = 0;
        for (const std::uint32_t word : picture.qtRgb32Row(y)) {
            const PixelKind kind = pixelKindOf(fromQtRgb(word));
            if (kind == PixelKind::Start)
                s.starts.push_back(s.kinds.size());
            else if (kind == PixelKind::Goal)
                s.anyGoal = true;
            else if (kind == PixelKind::Other)
                s.strays.emplace_back(x, y);
            s.kinds.push_back(kind);
            ++x;
        }
    }
    return s;
}

// Pixel by 8-neighbouring pixel, as the pointer's path is walked, over road, rest, start and goal.
bool goalReachable(const Survey &s)
{
    std::vector<std::uint8_t> reached(s.kinds.size(), 0);
    std::vector<std::size_t> todo = s.starts;
    for (const std::size_t i : todo)
        reached[i] = 1;
    while (!todo.empty()) {
        const std::size_t i = todo.back();
        todo.pop_back();
        if (s.kinds[i] == PixelKind::Goal)
            return true;
        s.forEachNeighbour(i, [&](std::size_t j) {
            if (!reached[j] && walkable(s.kinds[j])) {
                reached[j] = 1;
                todo.push_back(j);
            }
        });
    }
    return false;
}

// The start pixels with a goal pixel among their eight neighbours.
std::vector<QPoint> startsTouchingGoal(const Survey &s)
{
    std::vector<QPoint> touching;
    for (const std::size_t i : s.starts) {
        bool touches = false;
        s.forEachNeighbour(i, [&](std::size_t j) { touches = touches || s.kinds[j] == PixelKind::Goal; });
        if (touches)
            touching.push_back(s.pointAt(i));
    }
    return touching;
}

QString listed(const std::vector<QPoint> &points)
{
    QStringList shown;
    for (std::size_t i = 0; i < std::min(points.size(), positionsListed); ++i)
        shown << QStringLiteral("%1,%2").arg(points[i].x()).arg(points[i].y());
    if (points.size() > positionsListed)
        shown << QStringLiteral("…");
    return shown.join(u' ');
}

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
    return std::ranges::none_of(findings, &StageFinding::refuses);
}

bool StageCheck::has(StageFinding::Kind kind) const
{
    return find(kind) != nullptr;
}

const StageFinding *StageCheck::find(StageFinding::Kind kind) const
{
    const auto found = std::ranges::find(findings, kind, &StageFinding::kind);
    return found == findings.end() ? nullptr : &*found;
}

QString StageCheck::message() const
{
    if (!playable())
        return QStringLiteral("このステージの絵では遊べません。");
    if (!findings.empty())
        return QStringLiteral("このステージの絵には気になる所があります。");
    return {};
}

QString StageCheck::details() const
{
    QStringList lines;
    for (const StageFinding &finding : findings) {
        lines << QStringLiteral("・") + finding.summary;
        if (!finding.details.isEmpty())
            lines << QStringLiteral("　") + finding.details;
    }
    return lines.join(u'\n');
}

StageCheck checkStage(const StagePicture &picture)
{
    using Kind = StageFinding::Kind;
    const Survey s = survey(picture);
    StageCheck check;
    auto &found = check.findings;

    if (s.starts.empty())
        found.push_back(refusal(Kind::NoStart, QStringLiteral("スタート（青）がありません。"),
                                QStringLiteral("スタートは青（#0000FF）で塗ってください。")));
    if (!s.anyGoal)
        found.push_back(refusal(Kind::NoGoal, QStringLiteral("ゴール（赤）がありません。"),
                                QStringLiteral("ゴールは赤（#FF0000）で塗ってください。")));
    if (!s.starts.empty() && s.anyGoal && !goalReachable(s))
        found.push_back(refusal(Kind::GoalUnreachable, QStringLiteral("スタートからゴールまで道がつながっていません。"),
                                QStringLiteral("道（灰色）と休憩所（緑）で、縦・横・斜めのどれかにつながるように塗ってください。")));

    if (s.width != stageWidth || s.height != stageHeight)
        found.push_back(warning(Kind::Size, QStringLiteral("絵の大きさが600×400ではありません（%1×%2）。").arg(s.width).arg(s.height),
                                QStringLiteral("描かれた大きさのまま遊びます。絵の外は壁です。")));
    if (!s.strays.empty())
        found.push_back(warning(Kind::StrayColours,
                                QStringLiteral("決まった5色以外の色が %1 点あります（%2）。").arg(s.strays.size()).arg(listed(s.strays)),
                                QStringLiteral("絵を描くソフトが色の境目をなめらかにすると、こうした色ができます。ゲームでは道と同じに扱います。"),
                                s.strays));
    if (auto touching = startsTouchingGoal(s); !touching.empty())
        found.push_back(warning(Kind::StartTouchesGoal, QStringLiteral("スタートとゴールが接しています。"),
                                QStringLiteral("一度動かすだけでゴールできてしまいます。"), std::move(touching)));
    return check;
}

} // namespace zam
