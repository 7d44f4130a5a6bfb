// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QStringList>

namespace zam::draw {

// The game reads colours on the title too: a press on pure blue starts a run and pure black
// ends it, while pure red and pure green mean something else entirely. One message for each
// of those rules the picture breaks, none when it is fit to ship.
QStringList titleProblems(const QImage &picture);

} // namespace zam::draw
