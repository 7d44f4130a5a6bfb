// SPDX-License-Identifier: GPL-3.0-or-later
// Says whether a screenshot shows the game's title picture, pixel for pixel: proof that the
// game's own window was drawn on that screen. Exit status 0 and where, 1 when it is not there,
// 2 when the screenshot cannot be read.
#include "assets/gameassets.h"
#include "tests/e2e/screenmatch.h"

#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCREENSHOT.png\n", argv[0]);
        return 2;
    }
    const QImage screen(QString::fromLocal8Bit(argv[1]));
    if (screen.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const std::optional<QPoint> at = zam::e2e::findExactly(screen, zam::assets::titlePicture());
    if (!at)
        return 1;
    std::printf("title picture at %d,%d\n", at->x(), at->y());
    return 0;
}
