// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/numberlabel.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

namespace zam {

NumberLabel::NumberLabel(QWidget *parent)
    : FramedLabel(QString(), parent)
{
}

void NumberLabel::changeEvent(QEvent *event)
{
    // A new font makes the cached glyphs stale, so the next paint looks them up again.
    if (event->type() == QEvent::FontChange)
        glyphsReady_ = false;
    FramedLabel::changeEvent(event);
}

void NumberLabel::lookUpGlyphs()
{
    // The flag is cleared first, so every early return leaves the label drawn the plain way.
    glyphsReady_ = false;
    glyphFont_ = QRawFont::fromFont(font());
    if (!glyphFont_.isValid())
        return;
    const QList<quint32> glyphs = glyphFont_.glyphIndexesForString(QStringLiteral("0123456789"));
    // Glyph index 0 is the font's missing glyph. A font that lacks any one digit is left to the
    // plain label.
    if (glyphs.size() != 10 || std::find(glyphs.cbegin(), glyphs.cend(), 0u) != glyphs.cend())
        return;
    const QList<QPointF> advances = glyphFont_.advancesForGlyphIndexes(glyphs);
    for (int d = 0; d < 10; ++d) {
        digitGlyph_[static_cast<std::size_t>(d)] = glyphs[d];
        // Only the horizontal advance is kept, because the digits sit on one line.
        digitAdvance_[static_cast<std::size_t>(d)] = advances[d].x();
    }
    glyphsReady_ = true;
}

bool NumberLabel::drawDigits(QPainter &painter) const
{
    // On a scaled screen the layout places glyphs on device pixels its own way: drawn as a label.
    if (devicePixelRatioF() != 1.0)
        return false;
    const QString shown = text();
    // The fast path takes only one to sixteen digits, centred, with no margin and no indent. For
    // example, "01234" passes, but "12.34" or "-5" is drawn by QLabel.
    if (shown.isEmpty() || shown.size() > 16 || alignment() != Qt::AlignCenter || margin() != 0 || indent() > 0
        || !std::all_of(shown.cbegin(), shown.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(shown.size());
    positions.reserve(shown.size());
    qreal advance = 0;
    for (QChar c : shown) {
        // Every character has been checked to be a digit, so d runs from 0 to 9.
        const auto d = static_cast<std::size_t>(c.unicode() - u'0');
        glyphs << digitGlyph_[d];
        positions << QPointF(advance, 0);
        advance += digitAdvance_[d];
    }
    QGlyphRun run;
    run.setRawFont(glyphFont_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    // Centred as the text layout centres a line: on its advance and its ascent plus descent.
    const QRectF area = contentsRect();
    const qreal x = area.x() + (area.width() - advance) / 2;
    // The baseline sits half the spare height down, plus the ascent. For example, a height of 20,
    // ascent 12 and descent 4 put it 2 + 12 = 14 below the area's top.
    const qreal y = area.y() + (area.height() - (glyphFont_.ascent() + glyphFont_.descent())) / 2 + glyphFont_.ascent();
    // This is the colour the label's own text would take, disabled state included.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawGlyphRun(QPointF(x, y), run);
    return true;
}

void NumberLabel::paintEvent(QPaintEvent *event)
{
    if (!glyphsReady_)
        lookUpGlyphs();
    QPainter painter(this);
    if (!glyphsReady_ || !drawDigits(painter)) {
        // The painter is ended before the base paint starts its own painter on this widget.
        painter.end();
        FramedLabel::paintEvent(event);
        return;
    }
    // The fast path skips FramedLabel::paintEvent, so the frame is drawn here in the same way.
    painter.setPen(frameColour());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace zam
