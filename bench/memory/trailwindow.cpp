// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/memory/trailwindow.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace zam::bench {

TrailWindow::TrailWindow(QSize size, QPoint pictureOrigin)
    : origin_(pictureOrigin)
    , picture_(600, 400, QImage::Format_RGB888)
{
    setFixedSize(size);
    // Moves arrive with no button held, after the release, so tracking is needed for them to reach
    // mouseMoveEvent.
    setMouseTracking(true);
    // paintEvent fills every pixel of the dirty area itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    picture_.fill(QColor(0xC0, 0xC0, 0xC0));
}

void TrailWindow::play(const PlannedRun &run)
{
    picture_.fill(QColor(0xC0, 0xC0, 0xC0));
    update();
    QWindow *handle = windowHandle();
    // The press lands at origin_ plus the picture point: origin (20, 60) and press (5, 7) give
    // window (25, 67).
    QTest::mousePress(handle, Qt::LeftButton, {}, origin_ + run.press);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, origin_ + run.press);
    for (const QPoint p : run.moves)
        QTest::mouseMove(handle, origin_ + p);
}

void TrailWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(0xC0, 0xC0, 0xC0));
    const QRect pictureArea(origin_, picture_.size());
    const QRect dirty = event->rect() & pictureArea;
    if (!dirty.isEmpty())
        painter.drawImage(dirty.topLeft(), picture_, dirty.translated(-origin_));
}

void TrailWindow::mousePressEvent(QMouseEvent *event)
{
    paintTrail(event->position());
}

void TrailWindow::mouseMoveEvent(QMouseEvent *event)
{
    paintTrail(event->position());
}

void TrailWindow::paintTrail(QPointF windowPosition)
{
    // Back to a picture pixel: window (25.6, 67.2) with origin (20, 60) floors to (5, 7). Points
    // off the 600 × 400 picture are dropped.
    const QPoint p(static_cast<int>(std::floor(windowPosition.x())) - origin_.x(),
                   static_cast<int>(std::floor(windowPosition.y())) - origin_.y());
    if (!picture_.rect().contains(p))
        return;
    picture_.setPixel(p, 0xFFFFFFFFu);
    update(QRect(p + origin_, QSize(1, 1)));
}

} // namespace zam::bench
