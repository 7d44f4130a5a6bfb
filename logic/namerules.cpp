// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/namerules.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace zam {
namespace {

// The name must come back from the file exactly as typed: this refuses characters the code page
// lacks, half of a surrogate pair, and characters it would turn into others (U+F86F into "№").
bool codePageHolds(const QString &name)
{
    QStringEncoder encoder("CP932", QStringEncoder::Flag::Stateless);
    const QByteArray encoded = encoder.encode(name);
    if (!encoder.isValid() || encoder.hasError())
        return false;
    QStringDecoder decoder("CP932", QStringDecoder::Flag::Stateless);
    const QString back = decoder.decode(encoded);
    return !decoder.hasError() && back == name;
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
        return NameRefusal{QStringLiteral("名前を半角３文字で入れてください")};
    if (name == QLatin1String("sex") || name == QLatin1String("SEX"))
        return NameRefusal{QStringLiteral("卑猥な言葉は慎みましょう・・・")};
    if (!codePageHolds(name) || hasControlCharacter(name))
        return NameRefusal{QStringLiteral("使えない文字が入っています")};
    return std::nullopt;
}

} // namespace zam
