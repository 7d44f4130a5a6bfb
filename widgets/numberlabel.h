// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/framedlabel.h"

#include <QGlyphRun>
#include <QRawFont>

#include <array>

namespace zam {

// A framed label for a number that changes while the player watches: the lap time, a hundred
// times a second. A plain label lays its text out afresh at every repaint (shaping included);
// this one draws digits from the font's glyphs, looked up once, at the places the layout would
// give them. Any other text, and any text on a scaled screen, is drawn as a plain label draws it.
class NumberLabel : public FramedLabel {
public:
    explicit NumberLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool drawDigits(QPainter &painter) const;
    void lookUpGlyphs();

    QRawFont glyphFont_;
    std::array<quint32, 10> digitGlyph_{};
    std::array<qreal, 10> digitAdvance_{};
    bool glyphsReady_ = false;
};

} // namespace zam
