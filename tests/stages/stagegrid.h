#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QImage;

namespace zam::test {

// What each pixel of a stage picture means to the game; Other is any colour it doesn't know.
enum class Kind : std::uint8_t { Wall, Road, Rest, Start, Goal, Other };

struct Pixel {
    int x = 0;
    int y = 0;
};

struct StageGrid {
    int width = 0;
    int height = 0;
    std::vector<Kind> kinds; // row by row from the top

    Kind at(int x, int y) const { return kinds[index(x, y)]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
    std::vector<Pixel> pixelsOf(Kind kind) const;
    int count(Kind kind) const;
};

// Sorts the pixels by their exact colour, all 24 bits.
StageGrid classify(const QImage &image);

// A grid drawn as text in the tests' one legend (textpicture.h). For small cases in tests.
StageGrid gridFromRows(const std::vector<const char *> &rows);

} // namespace zam::test
