#pragma once

#include "colour.h"

#include <QFrame>
#include <QImage>

namespace zam {

// The picture box the course is played on. It owns the stage picture, reads and paints single
// pixels of it, and repaints only what changed. Pointer positions are handed on in picture
// coordinates; a position outside the picture (the sunken border, or anywhere outside while a
// button holds the mouse) reads as wall.
class StageMap : public QFrame {
    Q_OBJECT
public:
    static constexpr int border = 2;

    explicit StageMap(QWidget *parent = nullptr);

    // Replaces the picture and its trail; the box takes the picture's size.
    void setPicture(const QImage &picture);
    const QImage &picture() const { return picture_; }

    Colour pixelAt(QPoint p) const;
    void paintPixel(QPoint p, Colour colour);

    // Picture coordinates of a position in this widget: one picture pixel per widget pixel,
    // whatever the screen's scaling.
    static QPoint picturePoint(QPointF widgetPosition);

Q_SIGNALS:
    void pressed(QPoint picturePoint);
    void moved(QPoint picturePoint);
    void left();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QImage picture_;
};

} // namespace zam
