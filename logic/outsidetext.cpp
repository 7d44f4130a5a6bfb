// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/outsidetext.h"

#include <QList>
#include <QStringView>
#include <QTextBoundaryFinder>

namespace zam {
namespace {

// Characters that end a line or a field: shown as one space, so the words stay apart.
bool separates(char32_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == 0x85 || c == 0x2028
           || c == 0x2029;
}

// The marks that change the direction text runs in: embeddings, overrides, isolates and the
// direction marks themselves.
bool turnsDirection(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

QString cleaned(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    bool spaceBefore = true; // no space at the start
    for (const char32_t c : QStringView(text).toUcs4()) {
        if (separates(c) || c == u' ') {
            if (!spaceBefore)
                clean += u' ';
            spaceBefore = true;
            continue;
        }
        // A lone half of a surrogate pair has already become U+FFFD in toUcs4().
        if (isControl(c) || turnsDirection(c))
            continue;
        clean += QStringView(QChar::fromUcs4(c));
        spaceBefore = false;
    }
    if (clean.endsWith(u' '))
        clean.chop(1);
    return clean;
}

} // namespace

QString fitToShow(const QString &text, int maxLength)
{
    const QString clean = cleaned(text);
    if (maxLength <= 0)
        return {};
    // Counted and cut by whole characters as a reader sees them: never half of a surrogate pair,
    // never a letter without its combining mark.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, clean);
    qsizetype lastFitting = 0; // where the text is cut when it is too long: room for the "…"
    int count = 0;
    for (qsizetype at = characters.toNextBoundary(); at >= 0; at = characters.toNextBoundary()) {
        ++count;
        if (count == maxLength - 1)
            lastFitting = at;
        if (count > maxLength)
            return clean.left(lastFitting) + u'…';
    }
    return clean;
}

} // namespace zam
