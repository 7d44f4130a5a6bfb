/*
 * Shows a stage picture in a sunken two-pixel frame and turns pointer positions into picture
 * coordinates. showPicture wraps the picture's own pixel buffer without copying, so changes made
 * to it later appear once pictureChanged marks their area for repainting, and clear drops the
 * wrap. Presses, double clicks and moves go out as picture points, with the border subtracted.
 */
#include "stagemap.h"

#include "stagepicture.h"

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

void StageMap::showPicture(const StagePicture &picture)
{
    // Four bytes per pixel: a picture 400 pixels wide gives rows of 1600 bytes.
    shown_ = QImage(reinterpret_cast<const uchar *>(picture.qtRgb32()), picture.width(),
                    picture.height(), picture.width() * 4, QImage::Format_RGB32);
    // A 400 by 300 picture makes a 404 by 304 box.
    resize(picture.width() + 2 * border, picture.height() + 2 * border);
    update();
}

void StageMap::pictureChanged(QRect area)
{
    update(area.translated(border, border));
}

void StageMap::clear()
{
    shown_ = QImage();
    update();
}

QPoint StageMap::picturePoint(QPointF widgetPosition)
{
    return {static_cast<int>(std::floor(widgetPosition.x())) - border,
            static_cast<int>(std::floor(widgetPosition.y())) - border};
}

void StageMap::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect pictureArea(QPoint(border, border), shown_.size());
    const QRect dirty = event->rect() & pictureArea;
    if (!dirty.isEmpty())
        painter.drawImage(dirty.topLeft(), shown_, dirty.translated(-border, -border));
    // The frame is drawn only when the repainted area reaches into the border.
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
