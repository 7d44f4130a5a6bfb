// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/history/pathtext.h"

#include <array>

namespace zam {
namespace {

// "tick x y;" at its widest, for every point a kept run can hold.
constexpr qsizetype longestPathText = RunPath::mostPoints * (ghostPointLineCap + 1);

std::optional<int> number(QStringView field)
{
    bool ok = false;
    const int value = field.toInt(&ok);
    // A field that is empty, not a number, or outside int's range gives nothing, and that rejects
    // the whole text.
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

QString formatPathText(const std::vector<PathPoint> &path)
{
    QString text;
    // This reserves about twelve characters a point, an estimate that spares most regrowth.
    text.reserve(static_cast<qsizetype>(path.size()) * 12);
    for (const PathPoint &point : path) {
        // The separator goes only between points, never after the last one: two points give "0 60
        // 350;1 61 350".
        if (!text.isEmpty())
            text += u';';
        text += QString::number(point.tick) + u' ' + QString::number(point.at.x()) + u' '
            + QString::number(point.at.y());
    }
    return text;
}

std::optional<std::vector<PathPoint>> parsePathText(QStringView text)
{
    std::vector<PathPoint> path;
    if (text.isEmpty())
        return path;
    // The length is checked before any splitting, which bounds the work on a text edited by hand.
    if (text.size() > longestPathText)
        return std::nullopt;
    for (QStringView point : text.tokenize(u';')) {
        std::array<int, 3> fields{};
        qsizetype count = 0;
        // Empty parts are kept, so a doubled space or a trailing ";" yields an empty field, which
        // fails to parse and rejects the text.
        for (QStringView field : point.tokenize(u' ')) {
            // A fourth field gives nothing instead of writing past the array, so "1 2 3 4" is
            // refused.
            const auto value = count < 3 ? number(field) : std::nullopt;
            if (!value)
                return std::nullopt;
            fields[static_cast<std::size_t>(count++)] = *value;
        }
        // Fewer than three fields, as in "1 2", is refused as well.
        if (count != 3)
            return std::nullopt;
        path.push_back({fields[0], {fields[1], fields[2]}});
    }
    return path;
}

} // namespace zam
