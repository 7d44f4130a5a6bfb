// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace zam {

// A save writes "NAME.zamroku-save-AbC123" beside NAME and renames it over NAME. No person names
// a copy of their own like that, so a file with the mark is one a killed save left behind.
inline constexpr char saveMark[] = ".zamroku-save-";
inline constexpr int saveMarkRandomLength = 6;

// A new name for the temporary file of a save of `name`: the mark and six random letters or digits.
QString markedTemporaryName(const QString &name);

// Whether `candidate` is a name markedTemporaryName could have given for `name`.
bool isMarkedTemporaryOf(QStringView candidate, const QString &name);

} // namespace zam
