// SPDX-License-Identifier: GPL-3.0-or-later
#include "process/language.h"

#include "logic/diagnostics.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace zam {
namespace {

// The translators this code installed are the application's children under this name, so a
// later call finds and replaces them without keeping any state of its own.
constexpr char translatorName[] = "zam-language";

// Built into the program from translations/zamroku_en.ts.
QString gameCatalogue()
{
    return QStringLiteral(":/i18n/zamroku_en.qm");
}

} // namespace

Language languageForLocale(const QString &localeName)
{
    // "ja", "ja_JP", "ja_JP.UTF-8", "ja@…": the language is what comes before any of _ . @
    qsizetype end = 0;
    while (end < localeName.size() && !QStringView(u"_.@").contains(localeName.at(end)))
        ++end;
    const QStringView language = QStringView(localeName).left(end);
    if (language.isEmpty() || language == u"C" || language == u"POSIX" || language == u"ja")
        return Language::Japanese;
    return Language::English;
}

Language languageFromEnvironment()
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return languageForLocale(value);
    }
    return Language::Japanese;
}

bool useLanguage(Language language)
{
    QCoreApplication *const app = QCoreApplication::instance();
    if (app == nullptr)
        return false;
    auto translator = std::make_unique<QTranslator>();
    translator->setObjectName(QLatin1String(translatorName));
    bool loaded = false;
    if (language == Language::English) {
        loaded = translator->load(gameCatalogue());
        if (!loaded) {
            qCWarning(zamDiagnostics) << "the English catalogue could not be loaded";
            return false;
        }
    } else {
        // Qt's dialogs and the command line's own words; without the package they stay English,
        // and the game's texts are Japanese all the same.
        loaded = translator->load(QStringLiteral("qtbase_ja"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (!loaded)
            qCInfo(zamDiagnostics) << "Qt's Japanese translations are not installed: its own dialogs speak English";
    }
    const QList<QTranslator *> earlier =
        app->findChildren<QTranslator *>(QLatin1String(translatorName), Qt::FindDirectChildrenOnly);
    for (QTranslator *old : earlier)
        delete old; // leaves the application's list as it goes
    if (loaded) {
        translator->setParent(app);
        QCoreApplication::installTranslator(translator.release());
    }
    return true;
}

QString languageCode(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ja");
}

std::optional<Language> languageFromCode(const QString &code)
{
    if (code == QLatin1String("ja"))
        return Language::Japanese;
    if (code == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

} // namespace zam
