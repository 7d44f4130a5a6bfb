#include "tests/stages/stagegrid.h"

#include "logic/colour.h"
#include "tests/common/textpicture.h"

#include <QImage>

#include <algorithm>
#include <cstring>

namespace zam::test {

std::vector<Pixel> StageGrid::pixelsOf(Kind kind) const
{
    std::vector<Pixel> found;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (at(x, y) == kind)
                found.push_back({x, y});
    return found;
}

int StageGrid::count(Kind kind) const
{
    return static_cast<int>(std::ranges::count(kinds, kind));
}

namespace {

Kind kindOf(Colour c)
{
    switch (c) {
    case colours::black: return Kind::Wall;
    case colours::lightGrey: return Kind::Road;
    case colours::green: return Kind::Rest;
    case colours::blue: return Kind::Start;
    case colours::red: return Kind::Goal;
    default: return Kind::Other;
    }
}

} // namespace

StageGrid classify(const QImage &image)
{
    StageGrid grid{image.width(), image.height(), {}};
    grid.kinds.reserve(static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height));
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x)
            grid.kinds.push_back(kindOf(fromQtRgb(image.pixel(x, y))));
    return grid;
}

StageGrid gridFromRows(const std::vector<const char *> &rows)
{
    StageGrid grid{static_cast<int>(std::strlen(rows.front())), static_cast<int>(rows.size()), {}};
    for (const char *row : rows)
        for (const char *c = row; *c != '\0'; ++c)
            grid.kinds.push_back(kindOf(legendColour(*c)));
    return grid;
}

} // namespace zam::test
