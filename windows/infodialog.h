// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the result, information and ranking windows share: an OK button that closes the window,
// a title-bar close that does the same, and big titles drawn as three offset copies.

#include "widgets/formkit.h"

#include <QCoreApplication>
#include <QRect>
#include <QString>

#include <array>

class QCloseEvent;
class QKeyEvent;
class QPushButton;

namespace zam {

class InfoDialog : public GameDialog {
    Q_DECLARE_TR_FUNCTIONS(zam::InfoDialog)
public:
    using GameDialog::GameDialog;

protected:
    // The tooltip reads "ＯＫ" whatever the face of the button says.
    QPushButton *addOkButton(const QString &name, const QRect &place, const QString &text,
                             double points);
    void closeEvent(QCloseEvent *event) override;
    // Like the game's other windows, these have no Cancel: Escape leaves them open.
    void keyPressEvent(QKeyEvent *event) override;
};

struct TitleLayer {
    QString name;
    QRect place;
    Colour colour;
};

// The layers are stacked in order, the last on top; their backgrounds are transparent so the
// ones underneath show as a shadow. Long titles wrap between their words.
void addLayeredTitle(QWidget *parent, const QString &text, double points,
                     const std::array<TitleLayer, 3> &layers);

} // namespace zam
