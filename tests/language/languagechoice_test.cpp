// SPDX-License-Identifier: GPL-3.0-or-later
#include "process/language.h"
#include "process/preferences.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace zam {
namespace {

struct LocaleCase {
    const char *locale;
    Language expected;
};

class LocaleRule : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleRule, NamesTheGamesLanguage)
{
    // Latin-1 is enough, because every locale name in the cases is ASCII.
    EXPECT_EQ(languageForLocale(QString::fromLatin1(GetParam().locale)), GetParam().expected);
}

// Encoding and modifier suffixes after "ja" do not matter, and "C", "POSIX" and the empty string
// give Japanese. "jv_ID" and "jam" show that the whole language part must be "ja", not just begin
// with it, and "ca_ES" shows that "C" must be the whole name.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleRule, testing::Values(
    LocaleCase{"ja_JP.UTF-8", Language::Japanese},
    LocaleCase{"ja_JP.eucJP", Language::Japanese},
    LocaleCase{"ja_JP", Language::Japanese},
    LocaleCase{"ja", Language::Japanese},
    LocaleCase{"ja@cjknarrow", Language::Japanese},
    // No language named: the game's own.
    LocaleCase{"C", Language::Japanese},
    LocaleCase{"C.UTF-8", Language::Japanese},
    LocaleCase{"POSIX", Language::Japanese},
    LocaleCase{"", Language::Japanese},
    LocaleCase{"en_US.UTF-8", Language::English},
    LocaleCase{"en_GB", Language::English},
    LocaleCase{"de_DE", Language::English},
    LocaleCase{"de_DE.UTF-8@euro", Language::English},
    LocaleCase{"fr", Language::English},
    LocaleCase{"zh_CN.UTF-8", Language::English},
    // Languages that only begin like Japanese, and a "C" that is a part of a name.
    LocaleCase{"jv_ID", Language::English},
    LocaleCase{"jam", Language::English},
    LocaleCase{"ca_ES", Language::English}));

// The three variables the rule reads, put back as they were after each case.
class LocaleVariables {
public:
    // Saves a variable only if it is set, so an unset one stays nullopt and is unset again later
    // instead of being set to empty; the cases treat those two states apart.
    LocaleVariables()
    {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (qEnvironmentVariableIsSet(names[i]))
                saved_[i] = qgetenv(names[i]);
    }
    // Runs at the end of each case, even after a failed EXPECT, so later tests see the environment
    // as it was before.
    ~LocaleVariables()
    {
        for (std::size_t i = 0; i < names.size(); ++i)
            set(names[i], saved_[i] ? saved_[i]->constData() : nullptr);
    }
    LocaleVariables(const LocaleVariables &) = delete;
    LocaleVariables &operator=(const LocaleVariables &) = delete;

    // A null value means unset; any other value, even "", means set.
    static void set(const char *name, const char *value)
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    // The order the cases show for precedence: LC_ALL over LC_MESSAGES over LANG.
    static constexpr std::array<const char *, 3> names{"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    // Each slot matches the entry in names at the same index.
    std::array<std::optional<QByteArray>, 3> saved_;
};

struct EnvironmentCase {
    const char *lcAll; // nullptr: not set
    const char *lcMessages;
    const char *lang;
    Language expected;
};

class EnvironmentRule : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(EnvironmentRule, TheFirstLocaleSetDecides)
{
    // Built before any variable changes, so it captures the environment from before the case.
    const LocaleVariables restore;
    const EnvironmentCase &c = GetParam();
    LocaleVariables::set("LC_ALL", c.lcAll);
    LocaleVariables::set("LC_MESSAGES", c.lcMessages);
    LocaleVariables::set("LANG", c.lang);
    EXPECT_EQ(languageFromEnvironment(), c.expected);
}

// "C" in LC_ALL still decides and gives Japanese, even though LC_MESSAGES and LANG both say
// English. An empty value is skipped and the next variable decides.
INSTANTIATE_TEST_SUITE_P(Variables, EnvironmentRule, testing::Values(
    EnvironmentCase{nullptr, nullptr, nullptr, Language::Japanese},
    EnvironmentCase{nullptr, nullptr, "en_US.UTF-8", Language::English},
    EnvironmentCase{nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
    EnvironmentCase{"ja_JP.UTF-8", nullptr, "en_US.UTF-8", Language::Japanese},
    EnvironmentCase{"en_US.UTF-8", nullptr, "ja_JP.UTF-8", Language::English},
    EnvironmentCase{"C", "en_US.UTF-8", "en_US.UTF-8", Language::Japanese},
    EnvironmentCase{nullptr, "de_DE.UTF-8", "ja_JP.UTF-8", Language::English},
    EnvironmentCase{nullptr, "ja_JP.UTF-8", "fr_FR.UTF-8", Language::Japanese},
    // Set but empty is as good as not set.
    EnvironmentCase{"", "", "en_US.UTF-8", Language::English},
    EnvironmentCase{"", nullptr, "", Language::Japanese}));

TEST(LanguageCode, GoesBothWays)
{
    for (const Language language : {Language::Japanese, Language::English})
        EXPECT_EQ(languageFromCode(languageCode(language)), language);
    EXPECT_EQ(languageCode(Language::Japanese), QStringLiteral("ja"));
    EXPECT_EQ(languageCode(Language::English), QStringLiteral("en"));
    // Codes must match exactly: a different case, a region, a space, a full name or an unlisted
    // language all give nullopt; the streamed string shows which one failed.
    for (const char *unknown : {"", "EN", "en_US", "de", " ja", "japanese"})
        EXPECT_EQ(languageFromCode(QString::fromLatin1(unknown)), std::nullopt) << unknown;
}

// The choice kept in a config folder of the test's own.
class LanguageSetting : public testing::Test {
protected:
    void SetUp() override
    {
        // Asserted before the variable changes, so a failed temporary folder stops the test with
        // XDG_CONFIG_HOME untouched.
        ASSERT_TRUE(home_.isValid());
        savedConfigHome_ = qgetenv("XDG_CONFIG_HOME");
        // The test relies on Preferences::filePath() following XDG_CONFIG_HOME, so each test reads
        // and writes only its own empty folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path()));
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", savedConfigHome_); }

    static QVariant keptValue()
    {
        // Reads the file directly, past Preferences, to see what is really stored under
        // view/language.
        return QSettings(Preferences::filePath(), QSettings::IniFormat).value(QStringLiteral("view/language"));
    }

private:
    QTemporaryDir home_;
    QByteArray savedConfigHome_;
};

TEST_F(LanguageSetting, FollowsTheLocaleUntilChosen)
{
    // A new, empty config has no stored language, so the result is nullopt: follow the locale.
    EXPECT_EQ(Preferences::read().language(), std::nullopt);
}

TEST_F(LanguageSetting, IsKeptAndTakenBack)
{
    Preferences first = Preferences::read();
    // Another choice is stored first, so the end of the test can show that clearing the language
    // keeps it.
    first.setGhostShown(false);
    first.setLanguage(Language::English);
    EXPECT_EQ(first.language(), Language::English);
    // Checked right after the setter with no save call, so setLanguage writes at once and stores
    // the code "en".
    EXPECT_EQ(keptValue(), QStringLiteral("en"));
    EXPECT_EQ(Preferences::read().language(), Language::English);

    Preferences second = Preferences::read();
    second.setLanguage(Language::Japanese);
    EXPECT_EQ(keptValue(), QStringLiteral("ja"));
    EXPECT_EQ(Preferences::read().language(), Language::Japanese);

    // Back to the locale: the key goes, the other choices stay.
    Preferences third = Preferences::read();
    third.setLanguage(std::nullopt);
    // An invalid QVariant means the key is gone, not stored as empty.
    EXPECT_FALSE(keptValue().isValid());
    const Preferences last = Preferences::read();
    EXPECT_EQ(last.language(), std::nullopt);
    EXPECT_FALSE(last.ghostShown());
}

TEST_F(LanguageSetting, AnUnknownCodeFollowsTheLocale)
{
    // Creates the file with another choice, so the test can show that it is still read despite the
    // bad language.
    Preferences::read().setGhostShown(false);
    {
        // The inner scope destroys QSettings, which writes its change, before Preferences reads
        // the file.
        QSettings settings(Preferences::filePath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("view/language"), QStringLiteral("fr"));
    }
    const Preferences read = Preferences::read();
    // An unknown stored code reads as no choice, not as an error.
    EXPECT_EQ(read.language(), std::nullopt);
    EXPECT_FALSE(read.ghostShown());
}

} // namespace
} // namespace zam
