// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/draw/speckles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace zam::draw {

namespace {

// Smoothly interpolated random values on a coarse grid: clusters the size of one cell.
class ValueNoise {
public:
    // The two spare columns and rows keep cx + 1 in range. For example, width 100 with cell 48
    // gives 4 columns, and x 99 reads columns 2 and 3.
    ValueNoise(std::mt19937 &random, int width, int height, int cell)
        : cell_(cell), columns_(width / cell + 2), rows_(height / cell + 2)
    {
        // The values come from the shared generator, so the order in which the noises are built
        // changes the picture for the same seed.
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        values_.resize(static_cast<std::size_t>(columns_ * rows_));
        for (float &v : values_)
            v = unit(random);
    }

    float at(int x, int y) const
    {
        const int cx = x / cell_;
        const int cy = y / cell_;
        // The smoothstep weight 3t² − 2t³ flattens the slope at cell edges, so no creases show
        // between cells.
        const float fx = smooth(float(x % cell_) / float(cell_));
        const float fy = smooth(float(y % cell_) / float(cell_));
        const float top = mix(value(cx, cy), value(cx + 1, cy), fx);
        const float low = mix(value(cx, cy + 1), value(cx + 1, cy + 1), fx);
        return mix(top, low, fy);
    }

private:
    static float smooth(float t) { return t * t * (3.0f - 2.0f * t); }
    static float mix(float a, float b, float t) { return a + (b - a) * t; }
    float value(int cx, int cy) const { return values_[static_cast<std::size_t>(cy * columns_ + cx)]; }

    int cell_;
    int columns_;
    int rows_;
    std::vector<float> values_;
};

struct Band {
    // The shares add up to one; each band takes that fraction of the pixels.
    float share; // of all pixels, darkest first
    QRgb colour;
};

// The ground: smooth shades from pure black up to a deep blue.
constexpr std::array ground{
    Band{0.42f, qRgb(0, 0, 0)},          Band{0.20f, qRgb(0, 0, 0x16)},
    Band{0.16f, qRgb(0, 0x02, 0x2C)},    Band{0.12f, qRgb(0, 0x04, 0x44)},
    Band{0.10f, qRgb(0x02, 0x08, 0x60)},
};

// The speckles scattered over it, brightest last; pure blue is the commonest.
constexpr std::array sparks{
    qRgb(0, 0x10, 0x90), qRgb(0x10, 0x28, 0xC8), qRgb(0, 0, 0xFF), qRgb(0, 0, 0xFF),
    qRgb(0x50, 0x70, 0xFF),
};

// Returns each band's upper limit as the field value at its cumulative share. With 1000 values the
// cumulative shares 0.42, 0.62, 0.78, 0.90 and 1.00 pick sorted indices 420, 620, 780, 900 and
// 999.
std::vector<float> quantiles(std::vector<float> values)
{
    std::sort(values.begin(), values.end());
    std::vector<float> limits;
    float share = 0.0f;
    for (const Band &band : ground) {
        share += band.share;
        // min keeps the index in range once the running share reaches one.
        const auto index = std::min(values.size() - 1, static_cast<std::size_t>(share * float(values.size())));
        limits.push_back(values[index]);
    }
    // Pinning the last limit to the largest value means that rounding in the float sum can never
    // leave a value above every limit, so lower_bound always finds a band.
    limits.back() = values.back();
    return limits;
}

} // namespace

void speckle(QImage &image, std::uint32_t seed)
{
    const int width = image.width();
    const int height = image.height();
    std::mt19937 random(seed);
    // The weights 0.6, 0.3 and 0.1 mix patches 48 pixels wide, patches 16 pixels wide and
    // per-pixel grain.
    const ValueNoise broad(random, width, height, 48);
    const ValueNoise middle(random, width, height, 16);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);

    std::vector<float> field(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            field[static_cast<std::size_t>(y * width + x)] =
                0.60f * broad.at(x, y) + 0.30f * middle.at(x, y) + 0.10f * unit(random);
        }
    }
    const std::vector<float> limits = quantiles(field);

    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float v = field[static_cast<std::size_t>(y * width + x)];
            // lower_bound takes the first limit not below v, so a value equal to a limit falls
            // into that band.
            const auto band = std::lower_bound(limits.begin(), limits.end(), v) - limits.begin();
            line[x] = ground[static_cast<std::size_t>(band)].colour;
        }
    }

    // Speckles gather where the ground is bright and thin out into the black; the brighter
    // patches are pitted with black too. Some speckles are 2 × 2, big enough to aim at.
    std::uniform_int_distribution<std::size_t> pickSpark(0, sparks.size() - 1);
    // Clips at the right and bottom edges, where a 2 × 2 speckle would run over.
    const auto paint = [&](int x, int y, QRgb colour) {
        if (x < width && y < height)
            reinterpret_cast<QRgb *>(image.scanLine(y))[x] = colour;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float v = field[static_cast<std::size_t>(y * width + x)];
            // light is 0 at the top of the black band and 1 at the brightest value.
            const float light = std::clamp((v - limits[0]) / (limits.back() - limits[0]), 0.0f, 1.0f);
            const float roll = unit(random);
            // A speckle's chance is 0.30 · light^1.4: 30% at light 1, and about 11% at light 0.5.
            // The black pits take the top 0.15 · light of the roll, so the two ranges never
            // overlap.
            if (roll < 0.30f * std::pow(light, 1.4f)) {
                const QRgb colour = sparks[pickSpark(random)];
                // One speckle in five is 2 × 2; later pixels may paint over part of it.
                const int extent = unit(random) < 0.2f ? 2 : 1;
                for (int dy = 0; dy < extent; ++dy)
                    for (int dx = 0; dx < extent; ++dx)
                        paint(x + dx, y + dy, colour);
            } else if (roll > 1.0f - 0.15f * light) {
                paint(x, y, qRgb(0, 0, 0));
            }
        }
    }
}

} // namespace zam::draw
