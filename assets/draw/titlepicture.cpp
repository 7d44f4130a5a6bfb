// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/draw/titlepicture.h"

#include "assets/draw/speckles.h"

#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>

namespace zam::draw {

namespace {

constexpr int width = 600;
constexpr int height = 400;
constexpr std::uint32_t speckleSeed = 0x5A4D524B;

const QString title = QStringLiteral("ザムロク");
const QString credit = QStringLiteral("PRESENTED BY PELORN");

// The path of the text scaled to the given width and centred on the point.
QPainterPath fitted(const QFont &font, const QString &text, double targetWidth, QPointF centre)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    const double scale = targetWidth / box.width();
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.scale(scale, scale);
    t.translate(-box.center().x(), -box.center().y());
    return t.map(path);
}

QPainterPath outlineOf(const QPainterPath &path, double thickness,
                       Qt::PenJoinStyle join = Qt::RoundJoin)
{
    QPainterPathStroker stroker;
    stroker.setWidth(thickness);
    stroker.setJoinStyle(join);
    return stroker.createStroke(path).united(path);
}

void drawRaisedTitle(QPainter &p, const QFont &font)
{
    constexpr int depth = 14;
    // The font has no bold of its own; a stroke round each glyph gives the weight.
    const QPainterPath face =
        outlineOf(fitted(font, title, 512, QPointF(width / 2.0 - depth / 2.0, 180)), 4, Qt::MiterJoin)
            .simplified();

    // The extrusion runs down to the right, from mid grey by the face to dark grey at the back;
    // a black rim keeps the block readable over the speckles.
    QPainterPath block;
    for (int k = 0; k <= depth; ++k)
        block = block.united(face.translated(k, k));
    p.fillPath(outlineOf(block, 6), Qt::black);
    for (int k = depth; k >= 1; --k) {
        const int shade = 0x50 + (depth - k) * (0xA8 - 0x50) / (depth - 1);
        p.fillPath(face.translated(k, k), QColor(shade, shade, shade));
    }
    p.fillPath(outlineOf(face, 2), QColor(0x38, 0x38, 0x38));
    p.fillPath(face, Qt::white);
}

void drawCredit(QPainter &p, const QFont &font)
{
    QFont small = font;
    small.setPixelSize(22);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    const QPainterPath text = fitted(small, credit, 330, QPointF(width / 2.0, 352));
    p.fillPath(outlineOf(text, 5), Qt::black);
    p.fillPath(text, QColor(0xFF, 0x00, 0xFF));
}

} // namespace

std::optional<QFont> titleFont()
{
    QFont font(QStringLiteral("IPAPGothic"));
    font.setBold(true);
    font.setPixelSize(160);
    if (QFontInfo(font).family() != QStringLiteral("IPAPGothic"))
        return std::nullopt;
    return font;
}

QImage titlePicture(const QFont &font)
{
    QImage image(width, height, QImage::Format_RGB32);
    speckle(image, speckleSeed);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        drawRaisedTitle(p, font);
        drawCredit(p, font);
    }
    return image;
}

} // namespace zam::draw
