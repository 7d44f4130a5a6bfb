// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/draw/notepadicon.h"

#include "assets/draw/palette16.h"
#include "assets/draw/pixelart.h"

#include <array>
#include <string_view>

namespace zam::draw {

namespace {

// Placed pixel by pixel: at these sizes a hand and a pencil only read when every dot is chosen.
// The writing runs along the ruled lines up to the pencil's point.
constexpr std::array<std::string_view, 32> pad32 = {
    "",
    "....k...k...k...k...k",
    "....k...k...k...k...k",
    ".kkkkkkkkkkkkkkkkkkkkkkk",
    ".knnknnnknnnknnnknnnknnkfk",
    ".knnsnnnsnnnsnnnsnnnsnkfff",
    ".knnnnnnnnnnnnnnnnnnnksffk",
    ".kkkkkkkkkkkkkkkkkkkkyssk",
    ".kwwwrwwwwwwwwwwwwwkyyokg",
    ".kwwwrwkwkwkwkwkwkkyyokkg",
    ".kwwwrwwkwkwkwkwkkyyokwkg",
    ".ktttrttttttttttkyyokkkkg",
    ".kwwwrwwwwwwwwwkyyokwwwkg",
    ".kwwwrwkwkwkwkkyyokkwwwkg",
    ".kwwwrwwkwkwkkyyokkwwwkkg",
    ".ktttrttttttkoyokwwwwwwkkk",
    ".kwwwrwwwwwwkookkwwwwwwwwwk",
    ".kwwwrwkwkwwokkwwkkkwwwwwwwk",
    ".kwwwrwwkwkkwwwwwkwwwwwwwwwk",
    ".ktttrttttttttttkwwwwwwwwwwwk",
    ".kwwwrwwwwwwwwwwwkkwwwwwwwwwwk",
    ".kwwwrwwwwwwwwwwwwwkkwwwwwwwwwk",
    ".kwwwrwwwwwwwwwwwwkwwwwwwwwwwwwk",
    ".ktttrttttttttttttkwwwwwwwwwwwkb",
    ".kwwwrwwwwwwwwwwwwwkkkkkwwwwwkbb",
    ".kwwwrwwwwwwwwwwwwwwwwwkkwwwkbbb",
    ".kwwwrwwwwwwwwwwwwwwwwwkgkwkbbbb",
    ".ktttrtttttttttttttttttkg.kbbbbb",
    ".kwwwrwwwwwwwwwwwwwwwwwkg..kbbbb",
    ".kkkkkkkkkkkkkkkkkkkkkkkg...kbbb",
    "...gggggggggggggggggggggg....kbb",
    "..............................kb",
};

// The same letters as pad32 in fewer pixels. A row shorter than 16 leaves its right end
// transparent.
constexpr std::array<std::string_view, 16> pad16 = {
    "..k..k..k.....kk",
    "kkkkkkkkkkk..kfk",
    "knsnnsnnsnkgksk.",
    "kkkkkkkkkkkkyk..",
    "kwrwwwwwwwkyk...",
    "kwrwkwkwwkykg...",
    "ktrtttttkykg....",
    "kwrwwwwkokkkk...",
    "kwrwkwkkwkwwwk..",
    "ktrtttttkwwwwwk.",
    "kwrwwwwwkwkwwwwk",
    "kwrwwwwwwkwwwwkk",
    "ktrttttttkkwwkbb",
    "kwrwwwwwwwwkkbbb",
    "kkkkkkkkkkkkkbbb",
    ".gggggggggggkbbb",
};

// Both pads share this one legend; any letter outside it, such as '.', stays transparent.
QImage paint(std::span<const std::string_view> rows, int size)
{
    using namespace palette16;
    return fromPixelArt(rows,
                        {{'k', black}, {'w', white}, {'g', grey}, {'s', silver}, {'n', navy},
                         {'t', teal}, {'r', red}, {'y', yellow}, {'o', olive}, {'f', fuchsia},
                         {'b', blue}},
                        QSize(size, size));
}

} // namespace

QImage notepadIcon(int size)
{
    // Sizes up to 16 start from pad16 and all larger sizes start from pad32. A request of 24
    // shrinks pad32, and 48 enlarges it by 1.5.
    const QImage picture = size <= 16 ? paint(pad16, 16) : paint(pad32, 32);
    if (picture.width() == size)
        return toPalette16(picture);
    // Nearest-neighbour scaling keeps hard pixel edges and brings in no blended colours. The
    // result is still indexed by toPalette16 so every size has one format.
    return toPalette16(picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

} // namespace zam::draw
