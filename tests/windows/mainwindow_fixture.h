// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/bestlapfile.h"
#include "logic/datalocation.h"
#include "tests/windows/modal.h"
#include "windows/mainwindow.h"
#include "widgets/stagemap.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The main window on a data folder of its own, with one simple course on every stage:
// a straight road at y 100..139 from a blue start (x 50..69) over a green rest (x 280..299)
// to a red goal (x 530..549), black everywhere else.
class MainWindowTest : public ::testing::Test {
public:
    static constexpr QPoint start{60, 120};
    static constexpr QPoint road{150, 120};
    static constexpr QPoint rest{290, 120};
    static constexpr QPoint afterRest{350, 120};
    static constexpr QPoint goal{540, 120};
    static constexpr QPoint wall{150, 90};

    static QImage coursePicture()
    {
        QImage picture(600, 400, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QPainter p(&picture);
        p.fillRect(50, 100, 500, 40, QColor(0xC0, 0xC0, 0xC0));
        p.fillRect(50, 100, 20, 40, QColor(0, 0, 0xFF));     // start: pure blue
        p.fillRect(280, 100, 20, 40, QColor(0, 0xFF, 0));    // rest: pure green
        p.fillRect(530, 100, 20, 40, QColor(0xFF, 0, 0));    // goal: pure red
        return picture;
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(data().recordFolder());
        const QImage course = coursePicture();
        for (int stage = 1; stage <= ZAM_STAGE_COUNT; ++stage)
            ASSERT_TRUE(course.save(data().stagePicturePath(stage), "BMP"));
    }

    // The window shows once the messages at start, if any, are closed.
    void openWindow()
    {
        window = std::make_unique<zam::MainWindow>(data());
        window->start();
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->isVisible(); }, 10'000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    template<typename W = QWidget>
    W *child(const QString &name) const
    {
        W *w = window->findChild<W *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    QString text(const QString &labelName) const { return child<QLabel>(labelName)->text(); }
    zam::StageMap *map() const { return child<zam::StageMap>(QStringLiteral("stagemap")); }

    void click(const QString &buttonName) { QTest::mouseClick(child<QPushButton>(buttonName), Qt::LeftButton); }

    // Pointer at a picture position on the map.
    void pressMap(QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(map(), button, {}, p + QPoint(zam::StageMap::border, zam::StageMap::border));
        QTest::mouseRelease(map(), button, {}, p + QPoint(zam::StageMap::border, zam::StageMap::border));
    }
    void moveMap(QPoint p) { QTest::mouseMove(map(), p + QPoint(zam::StageMap::border, zam::StageMap::border)); }

    QRgb mapPixel(QPoint p) const { return map()->picture().pixel(p) & 0xFFFFFF; }

    // Waits, as long as a loaded machine needs, until the time label reads at least `ticks`.
    bool waitForTime(int ticks) const
    {
        return QTest::qWaitFor([this, ticks] { return text(QStringLiteral("time")).toInt() >= ticks; }, 10'000);
    }

    // A run on the current stage from start to goal that lasts at least `ticks`; the clear
    // window closed with its OK.
    void runToGoal(int ticks, const std::function<void()> &whileClearShown = {})
    {
        pressMap(start);
        moveMap(road);
        EXPECT_TRUE(waitForTime(ticks)) << "the clock did not reach " << ticks << ", it shows "
                                        << text(QStringLiteral("time")).toStdString();
        moveMap(afterRest);
        EXPECT_TRUE(withNextModal([this] { moveMap(goal); }, [whileClearShown](QWidget *clear) {
            EXPECT_EQ(clear->objectName(), QStringLiteral("Form5"));
            if (whileClearShown)
                whileClearShown();
            QTest::mouseClick(clear->findChild<QPushButton *>(QStringLiteral("stageclearokbutton")), Qt::LeftButton);
        })) << "no stage-clear window";
    }

    void enterName(const QString &name)
    {
        child<QLineEdit>(QStringLiteral("入力欄"))->setText(name);
        click(QStringLiteral("入力欄okbutton"));
    }

    // The portable layout: zam-data in the temporary folder.
    zam::DataLocation data() const { return zam::DataLocation::portable(dir.path()); }

    QTemporaryDir dir;
    std::unique_ptr<zam::MainWindow> window;
};
