#include "stagemap.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace zam {

StageMap::StageMap(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(border);
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StageMap::setPicture(const QImage &picture)
{
    picture_ = picture.convertToFormat(QImage::Format_RGB888);
    resize(picture_.width() + 2 * border, picture_.height() + 2 * border);
    update();
}

Colour StageMap::pixelAt(QPoint p) const
{
    if (!picture_.rect().contains(p))
        return colours::black;
    return fromQtRgb(picture_.pixel(p));
}

void StageMap::paintPixel(QPoint p, Colour colour)
{
    if (!picture_.rect().contains(p))
        return;
    picture_.setPixel(p, 0xFF000000u | toQtRgb(colour));
    update(QRect(p + QPoint(border, border), QSize(1, 1)));
}

QPoint StageMap::picturePoint(QPointF widgetPosition)
{
    return {static_cast<int>(std::floor(widgetPosition.x())) - border,
            static_cast<int>(std::floor(widgetPosition.y())) - border};
}

void StageMap::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect pictureArea(QPoint(border, border), picture_.size());
    const QRect dirty = event->rect() & pictureArea;
    if (!dirty.isEmpty())
        painter.drawImage(dirty.topLeft(), picture_, dirty.translated(-border, -border));
    if (!pictureArea.contains(event->rect()))
        drawFrame(&painter);
}

void StageMap::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT pressed(picturePoint(event->position()));
}

// A double click arrives as a second press.
void StageMap::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_EMIT pressed(picturePoint(event->position()));
}

void StageMap::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT moved(picturePoint(event->position()));
}

void StageMap::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    Q_EMIT left();
}

} // namespace zam
