// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/gamebutton.h"

#include <QKeyEvent>

namespace zam {

void GameButton::keyPressEvent(QKeyEvent *event)
{
    // Only a fresh press clicks; the repeats of a held Return or Enter go to the ordinary button
    // handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace zam
