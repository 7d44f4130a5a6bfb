// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/colour.h"
#include "logic/laptimes.h"

#include <QFrame>
#include <QImage>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QTimer>

class QPainter;

#include <chrono>
#include <optional>

namespace zam {

class StagePicture;

// The picture box the course is played on. It shows the game's own stage picture, reading its
// pixels where the game keeps them, and repaints only what changed. Pointer positions are handed
// on in picture coordinates; a position outside the picture (the sunken border, or anywhere
// outside while a button holds the mouse) is the game's to judge.
class StageMap : public QFrame {
    Q_OBJECT
public:
    static constexpr int border = 2;

    explicit StageMap(QWidget *parent = nullptr);

    // Shows `picture` until the next call; it must stay alive and in place until then.
    // The box takes the picture's size.
    void showPicture(const StagePicture &picture);
    // A trail pixel is drawn at once; anything bigger (a trail wiped) once the event loop runs.
    void pictureChanged(QRect area);
    // `window` has just been shown over the map: what waits to be drawn on the map waits until
    // that window is on screen, so that its pixels go to the display first.
    void holdRepaintsFor(QWidget &window);
    // Should that window never come on screen, the map waits no longer than this.
    void setLongestHold(std::chrono::milliseconds longest) { holdLimit_.setInterval(longest); }
    // Lets go of the game's picture, for when the game goes first.
    void clear();

    // The best lap's ghost: a ring drawn over the picture, never into it.
    void showGhost(std::optional<QPoint> at);
    std::optional<QPoint> ghost() const { return ghost_; }
    static QRect ghostArea(QPoint at);

    // A clear's lap against the best lap before it, in ticks, over the top of the picture.
    void showLapDifference(std::optional<LapTime> ticks);
    std::optional<LapTime> lapDifference() const { return lapDifference_; }
    QRect lapDifferenceArea() const;

    // What the map shows: the game's pixels, not a copy.
    const QImage &picture() const { return shown_; }

    // Picture coordinates of a position in this widget: one picture pixel per widget pixel,
    // whatever the screen's scaling.
    static QPoint picturePoint(QPointF widgetPosition);

Q_SIGNALS:
    void pressed(QPoint picturePoint);
    void moved(QPoint picturePoint);
    void left();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QImage shown_;
    std::optional<QPoint> ghost_;
    std::optional<LapTime> lapDifference_;
    mutable QPainterPath lapDifferenceOutline_; // made at its first paint
    QRegion pending_;                           // to be drawn again once the event loop runs
    bool repaintQueued_ = false;
    QPointer<QWidget> awaited_;                 // the window whose first frame goes first
    QTimer holdLimit_;

    void drawLapDifference(QPainter &painter) const;
    void repaintSoon(QRect area);
    void repaintPending();
    void releaseHold();
};

} // namespace zam
