// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/windowsurface.h"

#include <QMouseEvent>

namespace zam {

WindowSurface::WindowSurface(QWidget *parent)
    : QWidget(parent)
{
    // Tracking sends moves with no button held, so moved fires on plain hovering too.
    setMouseTracking(true);
}

void WindowSurface::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    Q_EMIT moved();
}

} // namespace zam
