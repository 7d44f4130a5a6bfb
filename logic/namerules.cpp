#include "namerules.h"

#include <QStringEncoder>

#include <algorithm>

namespace zam {
namespace {

bool codePageHolds(const QString &name)
{
    QStringEncoder encoder("CP932");
    const QByteArray encoded = encoder.encode(name);
    Q_UNUSED(encoded);
    return encoder.isValid() && !encoder.hasError();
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
