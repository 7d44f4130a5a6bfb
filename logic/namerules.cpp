// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/namerules.h"

#include "logic/codepage.h"

#include <QCoreApplication>

#include <algorithm>

namespace zam {
namespace {

// The name must come back from the file exactly as typed: this refuses characters the code page
// lacks, half of a surrogate pair, and characters it would turn into others (U+F86F into "№").
bool codePageHolds(const QString &name)
{
    const CodePageBytes encoded = toCodePage(name);
    if (!encoded.exact)
        return false;
    const CodePageText back = fromCodePage(encoded.bytes);
    return back.exact && back.text == name;
}

bool hasControlCharacter(const QString &name)
{
    return std::any_of(name.cbegin(), name.cend(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

std::optional<NameRefusal> refusalFor(const QString &name)
{
    if (name.isEmpty())
        return NameRefusal{QCoreApplication::translate("zam::NameRules", "名前を半角３文字で入れてください")};
    if (name == QLatin1String("sex") || name == QLatin1String("SEX"))
        return NameRefusal{QCoreApplication::translate("zam::NameRules", "卑猥な言葉は慎みましょう・・・")};
    if (!codePageHolds(name) || hasControlCharacter(name))
        return NameRefusal{QCoreApplication::translate("zam::NameRules", "使えない文字が入っています")};
    return std::nullopt;
}

} // namespace zam
