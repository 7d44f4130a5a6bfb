// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace zam {

// The bare surface of a window the game is played in. It hears the pointer only where no
// control lies under it: every control stops its mouse events from reaching here, the
// decorative lines excepted.
class WindowSurface : public QWidget {
    Q_OBJECT
public:
    explicit WindowSurface(QWidget *parent = nullptr);

Q_SIGNALS:
    void moved();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};

} // namespace zam
