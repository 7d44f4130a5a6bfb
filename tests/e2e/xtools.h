// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <chrono>
#include <vector>

namespace zam::e2e {

struct XWindow {
    QString id;
    QRect geometry; // on the screen; without a window manager there is no frame around it
};

// Real input and screenshots on the X display in $DISPLAY, through xdotool and ImageMagick.
class XTools {
public:
    explicit XTools(QString shotFolder);

    // The whole screen; also kept as a numbered PNG so that a failure can be looked at.
    QImage screenshot(const QString &label);
    QString lastShotPath() const { return lastShot_; }

    void click(QPoint at);
    // One move, straight there, waiting until the pointer is there.
    void moveTo(QPoint at);
    // One move per point, `pause` apart: moves sent back to back can reach the program merged.
    void moveAlong(const std::vector<QPoint> &points, std::chrono::microseconds pause);
    void type(const QString &text);
    void key(const QString &name);
    void focus(const XWindow &window);

    // Mapped windows whose title matches `name`.
    std::vector<XWindow> visibleWindows(const QString &name);

private:
    QByteArray run(const QString &program, const QStringList &arguments,
                   const QByteArray &input = {}, bool nothingFoundIsFine = false);

    QString shotFolder_;
    QString lastShot_;
    QString lastLabel_;
    int shots_ = 0;
};

} // namespace zam::e2e
