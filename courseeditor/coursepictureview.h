// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "courseeditor/coursedraft.h"
#include "courseeditor/draftproblem.h"

#include <QFrame>
#include <QImage>
#include <QList>

#include <optional>

namespace zam {

class StagePicture;

// The editor's picture: the stage as the renderer draws it, and over it the course's points,
// what the author selected and where something is wrong. It hands on presses and drags in
// picture coordinates and decides nothing itself.
class CoursePictureView : public QFrame {
    Q_OBJECT
public:
    static constexpr int border = 2;

    explicit CoursePictureView(QWidget *parent = nullptr);

    void showPicture(const StagePicture &picture);
    // The course's points and pieces, drawn over the picture.
    void showDraft(const CourseDraft &draft);
    void showSelection(std::optional<PointRef> point, std::optional<PieceRef> piece);
    void showProblem(const std::optional<DraftProblem> &problem);
    // Places a check of the picture itself found something at, marked over the picture.
    void showFindings(const QList<QPoint> &where);

    const QImage &picture() const { return picture_; }
    const QList<QPoint> &findings() const { return findings_; }
    const std::optional<DraftProblem> &problem() const { return problem_; }

    // The grid point nearest a position in this widget: points lie on the pixels' corners.
    static CoursePoint coursePoint(QPointF widgetPosition);
    // Where a grid point is in this widget.
    static QPointF widgetPosition(CoursePoint point);

Q_SIGNALS:
    void pressed(zam::CoursePoint at);
    void dragged(zam::CoursePoint to);
    void released();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void drawPiece(QPainter &painter, PieceRef piece) const;

    QImage picture_;
    CourseDraft draft_;
    std::optional<PointRef> selectedPoint_;
    std::optional<PieceRef> selectedPiece_;
    std::optional<DraftProblem> problem_;
    QList<QPoint> findings_;
    bool dragging_ = false;
};

} // namespace zam
