#include "fakeview.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

using zam::Colour;

TestPicture TestPicture::fromRows(const std::vector<const char *> &rows)
{
    TestPicture p;
    p.height = static_cast<int>(rows.size());
    p.width = p.height ? static_cast<int>(std::strlen(rows.front())) : 0;
    for (const char *row : rows) {
        if (static_cast<int>(std::strlen(row)) != p.width)
            throw std::invalid_argument("ragged picture");
        for (const char *c = row; *c; ++c) {
            switch (*c) {
            case '#': p.pixels.push_back(zam::colours::black); break;
            case 'S': p.pixels.push_back(zam::colours::blue); break;
            case 'E': p.pixels.push_back(zam::colours::red); break;
            case 'g': p.pixels.push_back(zam::colours::green); break;
            case 'w': p.pixels.push_back(zam::colours::white); break;
            case '.': p.pixels.push_back(zam::colours::lightGrey); break;
            default: throw std::invalid_argument("unknown pixel");
            }
        }
    }
    return p;
}

bool TestPicture::contains(QPoint p) const
{
    return p.x() >= 0 && p.y() >= 0 && p.x() < width && p.y() < height;
}

Colour TestPicture::at(QPoint p) const
{
    return contains(p) ? pixels[static_cast<size_t>(p.y() * width + p.x())] : zam::colours::black;
}

Colour FakeView::pixelAt(QPoint p) const
{
    return picture.at(p);
}

void FakeView::paintPixel(QPoint p, Colour colour)
{
    log << QStringLiteral("paint %1,%2").arg(p.x()).arg(p.y());
    if (picture.contains(p))
        picture.pixels[static_cast<size_t>(p.y() * picture.width + p.x())] = colour;
}

void FakeView::setTickInterval(int milliseconds)
{
    log << QStringLiteral("interval %1").arg(milliseconds);
    tickInterval = milliseconds;
}

void FakeView::setStatusBanner(const QString &text, Colour background)
{
    log << QStringLiteral("banner %1").arg(text);
    bannerText = text;
    bannerColour = background;
}

void FakeView::showLapTime(zam::LapTime laptime)
{
    timeLabel = QString::number(laptime);
}

void FakeView::showRunEnd(zam::RunEnd end)
{
    log << (end == zam::RunEnd::StageClear ? QStringLiteral("stage clear")
                                           : QStringLiteral("game over"));
    runEnds.push_back(end);
    picturesUnderRunEnd.push_back(picture);
    if (whileRunEndShown)
        whileRunEndShown();
}

void FakeView::showScreen(const zam::ScreenContent &content)
{
    log << QStringLiteral("screen");
    screens.push_back(content);
    bannerText.clear();
    bannerColour = zam::colours::black;
    timeLabel = QString::number(content.laptime);
    const auto found = stagePictures.find(content.stage);
    if (found != stagePictures.end())
        picture = found->second;
}

void FakeView::showNameEntry()
{
    log << QStringLiteral("entry shown");
    entryVisible = true;
}

void FakeView::hideNameEntry()
{
    log << QStringLiteral("entry hidden");
    entryVisible = false;
}

void FakeView::showMessage(const QString &text)
{
    log << QStringLiteral("message ") + text;
    messages << text;
}

int FakeView::whitePixels() const
{
    return static_cast<int>(std::count(picture.pixels.begin(), picture.pixels.end(), zam::colours::white));
}
