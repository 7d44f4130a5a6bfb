// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/coursepictureview.h"

#include "logic/stagepicture.h"
#include "stages/course/course.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zam {
namespace {

const QColor pointColour(255, 255, 255);
const QColor selectedColour(0, 220, 255);
const QColor problemColour(255, 0, 255);
const QColor findingColour(255, 160, 0);
const QColor centreLineColour(90, 90, 90);

} // namespace

CoursePictureView::CoursePictureView(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(border);
    // The frame is `border` pixels wide on every side, so the widget is the stage plus twice that
    // each way; coursePoint and widgetPosition shift by the same `border` to match.
    setFixedSize(stageWidth + 2 * border, stageHeight + 2 * border);
    setCursor(Qt::CrossCursor);
    // The picture takes the keys, so Delete and Escape act on its points rather than on a box.
    setFocusPolicy(Qt::StrongFocus);
}

// QImage built on a pointer does not own the pixels, and the stride of width * 4 takes the rows as
// packed 32-bit pixels; copy() gives picture_ its own buffer.
void CoursePictureView::showPicture(const StagePicture &picture)
{
    // A copy: the editor draws a new picture after every edit and lets the old one go.
    picture_ = QImage(reinterpret_cast<const uchar *>(picture.qtRgb32()), picture.width(), picture.height(),
                      picture.width() * 4, QImage::Format_RGB32)
                   .copy();
    update();
}

void CoursePictureView::showDraft(const CourseDraft &draft)
{
    draft_ = draft;
    update();
}

void CoursePictureView::showSelection(std::optional<PointRef> point, std::optional<PieceRef> piece)
{
    selectedPoint_ = point;
    selectedPiece_ = piece;
    update();
}

void CoursePictureView::showProblem(const std::optional<DraftProblem> &problem)
{
    problem_ = problem;
    update();
}

void CoursePictureView::showFindings(const QList<QPoint> &where)
{
    findings_ = where;
    update();
}

// Rounds to the nearest pixel corner, then drops the frame: widget x 12.4 rounds to 12 and gives
// course x 10, while 12.6 rounds to 13 and gives 11.
CoursePoint CoursePictureView::coursePoint(QPointF widgetPosition)
{
    return {static_cast<int>(std::lround(widgetPosition.x())) - border,
            static_cast<int>(std::lround(widgetPosition.y())) - border};
}

// The inverse of coursePoint, with no rounding: course point (10, 5) sits at widget (12, 7).
QPointF CoursePictureView::widgetPosition(CoursePoint point)
{
    return {static_cast<double>(point.x + border), static_cast<double>(point.y + border)};
}

// Piece i of a line runs from point i to point i + 1, so the piece must have a following point on
// its line.
void CoursePictureView::drawPiece(QPainter &painter, PieceRef piece) const
{
    const DraftLine &line = draft_.line(piece.line);
    painter.drawLine(widgetPosition(line.points[piece.index]), widgetPosition(line.points[piece.index + 1]));
}

// Drawn in layers: picture, centre lines, selected piece, problem piece, points, problem circle,
// findings, so each layer sits over the ones before; the clip keeps marks near the edge off the
// frame.
void CoursePictureView::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(border, border, picture_);
    painter.setClipRect(QRect(border, border, stageWidth, stageHeight));
    painter.setRenderHint(QPainter::Antialiasing);

    // Every line's centre, thin, so the points read as one line and a dead end as another.
    painter.setPen(QPen(centreLineColour, 1));
    for (const LineRef ref : draft_.lines())
        for (int i = 0; i < static_cast<int>(draft_.line(ref).pieces.size()); ++i)
            drawPiece(painter, {ref, i});

    // The draft, selection and problem arrive by separate calls, so a highlight is drawn only when
    // the current draft holds what it names.
    if (selectedPiece_ && draft_.holds(*selectedPiece_)) {
        painter.setPen(QPen(selectedColour, 3));
        drawPiece(painter, *selectedPiece_);
    }
    if (problem_ && problem_->piece && draft_.holds(*problem_->piece)) {
        painter.setPen(QPen(problemColour, 5, Qt::SolidLine, Qt::RoundCap));
        drawPiece(painter, *problem_->piece);
    }

    for (const LineRef ref : draft_.lines()) {
        const DraftLine &line = draft_.line(ref);
        for (int i = 0; i < static_cast<int>(line.points.size()); ++i) {
            // A selected point is a 10 by 10 square, any other 7 by 7, both centred on the grid
            // point.
            const bool selected = selectedPoint_ == PointRef{ref, i};
            const double half = selected ? 5 : 3.5;
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(selected ? selectedColour : pointColour);
            const QPointF at = widgetPosition(line.points[i]);
            painter.drawRect(QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half));
        }
    }
    // An unfilled circle of radius 9, so the point's own square still shows inside it.
    if (problem_ && problem_->point && draft_.holds(*problem_->point)) {
        painter.setPen(QPen(problemColour, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(widgetPosition(draft_.point(*problem_->point)), 9.0, 9.0);
    }

    painter.setPen(QPen(findingColour, 2));
    for (const QPoint &p : std::as_const(findings_)) {
        // Findings are pixels, not corners: the half-pixel offset centres each cross, with arms 5
        // long, on the pixel itself.
        const QPointF centre(p.x() + border + 0.5, p.y() + border + 0.5);
        painter.drawLine(centre + QPointF(-5, -5), centre + QPointF(5, 5));
        painter.drawLine(centre + QPointF(-5, 5), centre + QPointF(5, -5));
    }
}

// Only the left button starts a drag; the press position is handed on unclamped, unlike later
// moves.
void CoursePictureView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    Q_EMIT pressed(coursePoint(event->position()));
}

void CoursePictureView::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging_)
        return;
    // A point dragged out of the picture stops at its edge.
    CoursePoint to = coursePoint(event->position());
    // Clamped to 0 through stageWidth inclusive, because a stage that many pixels wide has one
    // more corner than pixels.
    to.x = std::clamp(to.x, 0, stageWidth);
    to.y = std::clamp(to.y, 0, stageHeight);
    Q_EMIT dragged(to);
}

void CoursePictureView::mouseReleaseEvent(QMouseEvent *event)
{
    // Ends only a drag the left button began, so each pressed is followed by at most one released.
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    dragging_ = false;
    Q_EMIT released();
}

} // namespace zam
