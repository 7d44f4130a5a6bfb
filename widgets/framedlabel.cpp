// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/framedlabel.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace zam {

FramedLabel::FramedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    // The text keeps the room a one-pixel frame would leave it.
    setContentsMargins(1, 1, 1, 1);
}

QColor FramedLabel::frameColour()
{
    return QApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

void FramedLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(frameColour());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace zam
