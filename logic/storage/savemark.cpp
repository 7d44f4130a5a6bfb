// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/storage/savemark.h"

#include <QRandomGenerator>

#include <algorithm>

namespace zam {
namespace {

// 62 characters; sizeof counts the closing null too, hence the - 1 below that keeps it from being
// drawn.
constexpr char randomCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool isRandomPart(QStringView part)
{
    return part.size() == saveMarkRandomLength && std::all_of(part.begin(), part.end(), [](QChar c) {
               // The ASCII test keeps to randomCharacters' set: isLetterOrNumber alone would pass
               // letters and digits of any script.
               return c.unicode() < 0x80 && c.isLetterOrNumber();
           });
}

} // namespace

QString markedTemporaryName(const QString &name)
{
    QString random;
    for (int i = 0; i < saveMarkRandomLength; ++i)
        random += QLatin1Char(randomCharacters[QRandomGenerator::global()->bounded(int(sizeof randomCharacters) - 1)]);
    return name + QLatin1String(saveMark) + random;
}

bool isMarkedTemporaryOf(QStringView candidate, const QString &name)
{
    const QString prefix = name + QLatin1String(saveMark);
    // For "r": "r.zamroku-save-AbC123" matches; a seventh character, a dot, or a shorter tail
    // after the mark does not.
    return candidate.startsWith(prefix) && isRandomPart(candidate.mid(prefix.size()));
}

} // namespace zam
