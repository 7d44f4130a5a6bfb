// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zam::assets {

// Where a picture drawn by zamdraw sits among the program's resources.
inline QString resourcePath(const QString &name)
{
    return QStringLiteral(":/assets/") + name;
}

inline QString resourcePath(const char *name)
{
    return resourcePath(QLatin1String(name));
}

inline QString sizedResourcePath(const char *stem, int size)
{
    return resourcePath(QStringLiteral("%1-%2.png").arg(QLatin1String(stem)).arg(size));
}

} // namespace zam::assets
