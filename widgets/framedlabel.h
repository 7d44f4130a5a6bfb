// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace zam {

// A label with a single one-pixel border in the system's frame colour, whatever colour its
// text is: a plain QFrame box would take the text's colour.
class FramedLabel : public QLabel {
public:
    explicit FramedLabel(const QString &text, QWidget *parent = nullptr);

    // The colour every framed label's border is drawn in.
    static QColor frameColour();

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zam
