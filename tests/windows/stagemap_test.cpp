// SPDX-License-Identifier: GPL-3.0-or-later
// A trail wiped while a run's end window comes up is drawn on the map once that window is on
// screen, never before it and never not at all.
#include "logic/stagepicture.h"
#include "widgets/stagemap.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

using namespace zam;

namespace {

// What happened, in order: the map's paints (their regions) and the window's exposures.
struct Happening {
    enum Kind { MapPainted, WindowExposed } kind;
    QRegion region;
};

class Recorder : public QObject {
public:
    std::vector<Happening> seen;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            seen.push_back({Happening::MapPainted, static_cast<QPaintEvent *>(event)->region()});
        else if (event->type() == QEvent::Expose)
            seen.push_back({Happening::WindowExposed, {}});
        return false;
    }

    bool mapPainted(QRect area) const
    {
        return std::ranges::any_of(seen, [&](const Happening &h) {
            return h.kind == Happening::MapPainted && h.region.contains(area);
        });
    }
};

class StageMapRepaints : public ::testing::Test {
protected:
    StagePicture picture{600, 400, colours::lightGrey};
    StageMap map;
    Recorder recorder;
    // The wiped trail's area on the map, past its border.
    const QRect wiped{40, 20, 48, 16};
    const QRect wipedOnMap = wiped.translated(StageMap::border, StageMap::border);

    void SetUp() override
    {
        map.showPicture(picture);
        map.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
        QCoreApplication::processEvents();
        map.installEventFilter(&recorder);
    }

    void wipeTrail()
    {
        for (int y = wiped.top(); y <= wiped.bottom(); ++y)
            picture.paint({wiped.left() + 5, y}, colours::white);
        map.pictureChanged(wiped);
    }
};

TEST_F(StageMapRepaints, AWipedTrailWaitsForTheWindowShownOverTheMap)
{
    map.setLongestHold(std::chrono::minutes(1));
    QDialog window(&map);
    window.resize(200, 100);
    window.winId(); // the system's window, not on screen yet
    window.windowHandle()->installEventFilter(&recorder);
    wipeTrail();
    map.holdRepaintsFor(window);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(recorder.mapPainted(wipedOnMap)) << "held while the window is not on screen";

    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.mapPainted(wipedOnMap); }, 10'000));
    const auto exposed = std::ranges::find(recorder.seen, Happening::WindowExposed, &Happening::kind);
    const auto painted = std::ranges::find_if(recorder.seen, [&](const Happening &h) {
        return h.kind == Happening::MapPainted && h.region.intersects(wipedOnMap);
    });
    ASSERT_NE(exposed, recorder.seen.end()) << "the window came on screen";
    EXPECT_LT(exposed, painted) << "the window's frame first, then the map's";
    EXPECT_EQ(map.grab(wipedOnMap).toImage().pixelColor(5, 0), QColor(Qt::white));
}

TEST_F(StageMapRepaints, AWindowThatNeverComesOnScreenHoldsTheMapOnlyBriefly)
{
    map.setLongestHold(std::chrono::milliseconds(100));
    QDialog window(&map);
    window.winId();
    ASSERT_FALSE(window.windowHandle()->isExposed());
    QElapsedTimer held;
    held.start();
    wipeTrail();
    map.holdRepaintsFor(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.mapPainted(wipedOnMap); }, 10'000));
    // A coarse timer may fire up to 5 % early; a busy machine only makes it later.
    EXPECT_GE(held.elapsed(), 95);
}

TEST_F(StageMapRepaints, WithoutAWindowAWipedTrailIsDrawnAtTheNextTurnOfTheEventLoop)
{
    wipeTrail();
    EXPECT_FALSE(recorder.mapPainted(wipedOnMap));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.mapPainted(wipedOnMap); }, 10'000));
}

} // namespace
