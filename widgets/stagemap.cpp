// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/stagemap.h"

#include "logic/lapdifference.h"
#include "logic/stagepicture.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

#include <cmath>
#include <utility>

namespace zam {

StageMap::StageMap(QWidget *parent)
    : QFrame(parent)
{
    // The picture sits inside a sunken panel whose line is border pixels wide on each side.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(border);
    // With mouse tracking on, moved is emitted with no button held.
    setMouseTracking(true);
    // Presses and moves on the map are not passed up to the parent.
    setAttribute(Qt::WA_NoMousePropagation);
    // Qt does not clear the background before a paint, so paintEvent draws every pixel it is asked
    // for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The hold on repaints lasts at most 100 ms, even if the awaited window never paints.
    holdLimit_.setSingleShot(true);
    holdLimit_.setInterval(std::chrono::milliseconds(100));
    connect(&holdLimit_, &QTimer::timeout, this, &StageMap::releaseHold);
}

void StageMap::showPicture(const StagePicture &picture)
{
    // The QImage wraps the picture's pixels in place, four bytes a pixel. For example, a width of
    // 600 gives 2400 bytes a row, so the StagePicture's buffer must outlive what is shown.
    shown_ = QImage(reinterpret_cast<const uchar *>(picture.qtRgb32()), picture.width(),
                    picture.height(), picture.width() * 4, QImage::Format_RGB32);
    // The widget is the picture plus the frame on both sides.
    resize(picture.width() + 2 * border, picture.height() + 2 * border);
    update();
}

void StageMap::pictureChanged(QRect area)
{
    // A single changed pixel is repainted at once; larger areas are gathered. Both are moved by
    // the frame width into widget coordinates.
    if (area.width() * area.height() == 1)
        update(area.translated(border, border));
    else
        repaintSoon(area.translated(border, border));
}

void StageMap::repaintSoon(QRect area)
{
    // Areas gather in pending_, and only one queued call is ever outstanding.
    pending_ += area;
    if (repaintQueued_)
        return;
    repaintQueued_ = true;
    // The call is queued, so every change made before the event loop runs again joins one repaint.
    QMetaObject::invokeMethod(this, &StageMap::repaintPending, Qt::QueuedConnection);
}

void StageMap::repaintPending()
{
    repaintQueued_ = false;
    // While a window is awaited, the pending region is kept, and releaseHold repaints it later.
    if (awaited_)
        return;
    // Rectangle by rectangle, as paintEvent draws them.
    update(std::exchange(pending_, QRegion()));
}

void StageMap::holdRepaintsFor(QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    // A hold is taken only when something is pending and the window exists but is not yet on
    // screen.
    if (pending_.isEmpty() || !handle || handle->isExposed())
        return;
    // Only one window is awaited at a time; a new one replaces the old filter.
    if (awaited_)
        awaited_->removeEventFilter(this);
    awaited_ = &window;
    window.installEventFilter(this);
    holdLimit_.start();
}

bool StageMap::eventFilter(QObject *watched, QEvent *event)
{
    // The window's first paint on screen: the map follows once it is done and sent.
    if (watched == awaited_ && event->type() == QEvent::Paint && awaited_->windowHandle()
        && awaited_->windowHandle()->isExposed())
        QMetaObject::invokeMethod(this, &StageMap::releaseHold, Qt::QueuedConnection);
    // The filter never swallows the event.
    return QFrame::eventFilter(watched, event);
}

void StageMap::releaseHold()
{
    // The timer, the queued call from the filter and clear all end here, so it must work when
    // nothing is held.
    holdLimit_.stop();
    if (awaited_)
        awaited_->removeEventFilter(this);
    awaited_ = nullptr;
    // The pending region is repainted now rather than queued again.
    if (!pending_.isEmpty())
        repaintPending();
}

QRect StageMap::ghostArea(QPoint at)
{
    constexpr int reach = 9; // the ring and its antialiased edge
    // A 19 by 19 square centred on the pixel in widget coordinates. For example, the point (10,
    // 10) with border b starts at (1 + b, 1 + b).
    return {at.x() + border - reach, at.y() + border - reach, 2 * reach + 1, 2 * reach + 1};
}

void StageMap::showGhost(std::optional<QPoint> at)
{
    // The same place, or no ghost before and after, needs no repaint.
    if (at == ghost_)
        return;
    // Only the old and the new place are drawn again.
    if (ghost_)
        update(ghostArea(*ghost_));
    ghost_ = at;
    if (ghost_)
        update(ghostArea(*ghost_));
}

QRect StageMap::lapDifferenceArea() const
{
    constexpr int wide = 200, high = 44, fromTop = 8;
    // A 200 by 44 box centred across the widget, 8 pixels below the frame's inner top. For
    // example, a width of 620 gives x = 210.
    return {(width() - wide) / 2, border + fromTop, wide, high};
}

void StageMap::showLapDifference(std::optional<LapTime> ticks)
{
    // An unchanged value keeps the cached outline.
    if (ticks == lapDifference_)
        return;
    lapDifference_ = ticks;
    // The outline is dropped so the next paint builds it from the new text.
    lapDifferenceOutline_ = QPainterPath();
    repaintSoon(lapDifferenceArea());
}

// Outlined, so it reads over road, wall and trail alike: green faster, red slower.
void StageMap::drawLapDifference(QPainter &painter) const
{
    // The outline is made once a clear: turning glyphs into a path is most of the drawing.
    if (lapDifferenceOutline_.isEmpty()) {
        // paintEvent calls this only while lapDifference_ holds a value.
        const QString text = lapDifferenceText(*lapDifference_);
        QFont font = painter.font();
        font.setPixelSize(32);
        font.setBold(true);
        const QRect area = lapDifferenceArea();
        const QFontMetrics metrics(font);
        // The text's advance is centred across the box, with the baseline (ascent - descent) / 2
        // below the centre. For example, ascent 30 and descent 8 put it 11 below the centre.
        const QPointF baseline(area.center().x() - metrics.horizontalAdvance(text) / 2.0,
                               area.center().y() + (metrics.ascent() - metrics.descent()) / 2.0);
        lapDifferenceOutline_.addText(baseline, font, text);
    }
    const QPainterPath &outline = lapDifferenceOutline_;
    // Negative is faster and green, positive is slower and red, and zero is white.
    const QColor fill = *lapDifference_ < 0 ? QColor(64, 255, 64)
                        : *lapDifference_ > 0 ? QColor(255, 80, 80)
                                              : QColor(255, 255, 255);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The fill goes over the 4-pixel stroke's inner half, leaving a 2-pixel black edge outside the
    // glyphs.
    painter.strokePath(outline, QPen(Qt::black, 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(outline, fill);
    painter.restore();
}

void StageMap::clear()
{
    // The picture, ghost, lap difference, pending repaints and any hold are all dropped together.
    shown_ = QImage();
    ghost_.reset();
    lapDifference_.reset();
    pending_ = QRegion();
    releaseHold();
    update();
}

QPoint StageMap::picturePoint(QPointF widgetPosition)
{
    // floor rather than truncation keeps positions left of or above the widget negative. For
    // example, -0.5 gives -1, not 0. Points on the frame come out negative or beyond the picture
    // and are emitted unchanged.
    return {static_cast<int>(std::floor(widgetPosition.x())) - border,
            static_cast<int>(std::floor(widgetPosition.y())) - border};
}

void StageMap::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect pictureArea(QPoint(border, border), shown_.size());
    // Rectangle by rectangle: the ring and a trail pixel far apart are two small repaints, and
    // their bounding rectangle could be most of the picture.
    for (const QRect &changed : event->region()) {
        // Only the part inside the picture comes from the image; the rest is frame.
        const QRect dirty = changed & pictureArea;
        if (!dirty.isEmpty())
            painter.drawImage(dirty.topLeft(), shown_, dirty.translated(-border, -border));
    }
    // The ring is drawn only when the repaint reaches its area.
    if (ghost_ && event->region().intersects(ghostArea(*ghost_))) {
        painter.save();
        // The clip keeps the ring's edge off the frame.
        painter.setClipRect(pictureArea);
        painter.setRenderHint(QPainter::Antialiasing);
        // The ring is centred on the middle of the pixel, not on its corner.
        const QPointF centre = QPointF(*ghost_) + QPointF(border + 0.5, border + 0.5);
        painter.setPen(QPen(QColor(255, 64, 255, 190), 2.5));
        painter.setBrush(QColor(255, 255, 255, 60));
        painter.drawEllipse(centre, 6.0, 6.0);
        painter.restore();
    }
    if (lapDifference_ && event->region().intersects(lapDifferenceArea())) {
        // The lap difference is clipped to the picture as well.
        painter.setClipRect(pictureArea);
        drawLapDifference(painter);
        painter.setClipping(false);
    }
    // The frame is drawn only when the repaint reaches beyond the picture.
    if (!pictureArea.contains(event->rect()))
        drawFrame(&painter);
}

void StageMap::changeEvent(QEvent *event)
{
    // The outline is made in the painter's font, so a font change must rebuild it.
    if (event->type() == QEvent::FontChange)
        lapDifferenceOutline_ = QPainterPath();
    QFrame::changeEvent(event);
}

void StageMap::mousePressEvent(QMouseEvent *event)
{
    // The position is given in picture coordinates.
    Q_EMIT pressed(picturePoint(event->position()));
}

// A double click arrives as a second press.
void StageMap::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_EMIT pressed(picturePoint(event->position()));
}

void StageMap::mouseMoveEvent(QMouseEvent *event)
{
    // Emitted on every move over the map, with or without a button held.
    Q_EMIT moved(picturePoint(event->position()));
}

void StageMap::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    // Emitted after the frame's own leave handling.
    Q_EMIT left();
}

} // namespace zam
