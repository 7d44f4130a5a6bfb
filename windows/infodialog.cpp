// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/infodialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace zam {

QPushButton *InfoDialog::addOkButton(const QString &name, const QRect &place, const QString &text,
                                     double points)
{
    // The last argument to addButton is the tooltip, fixed here rather than taken from `text`.
    QPushButton *button = addButton(this, name, place, text, points, tr("ＯＫ"));
    // A click accepts the dialog, closing it with an accepted result.
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
    return button;
}

void InfoDialog::closeEvent(QCloseEvent *event)
{
    // These windows only ever say something; closing one is the same as reading it and pressing OK.
    if (isVisible())
        accept();
    event->accept();
}

void InfoDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape is swallowed so QDialog never rejects the window. Every other key goes on to
    // GameDialog.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    GameDialog::keyPressEvent(event);
}

void addLayeredTitle(QWidget *parent, const QString &text, double points,
                     const std::array<TitleLayer, 3> &layers)
{
    // The labels are made in array order, and a later sibling is drawn over an earlier one, so the
    // last layer ends up on top.
    for (const TitleLayer &layer : layers) {
        LabelLook look;
        look.text = text;
        look.points = points;
        look.foreground = layer.colour;
        look.transparent = true;
        look.border = false;
        QLabel *label = addLabel(parent, layer.name, layer.place, look);
        label->setWordWrap(true);
    }
}

} // namespace zam
