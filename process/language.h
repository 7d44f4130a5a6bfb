// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace zam {

// The language the game speaks. Japanese is the game's own: its texts are written in it, and
// English comes from a catalogue built into the program.
enum class Language { Japanese, English };

// Japanese for a locale name whose language is "ja" and for one that names no language ("C",
// "POSIX", empty), English for every other.
Language languageForLocale(const QString &localeName);
// The locale of messages as POSIX reads it: LC_ALL, then LC_MESSAGES, then LANG, the first
// that is set and not empty.
Language languageFromEnvironment();

// Installs the game's English catalogue (English) or Qt's own Japanese translations (Japanese)
// on the running application, replacing what an earlier call installed. Returns false with
// nothing changed when the game's catalogue cannot be loaded, or no application object exists.
bool useLanguage(Language language);

// "ja" / "en", as the setting keeps it, and back; nothing for any other text.
QString languageCode(Language language);
std::optional<Language> languageFromCode(const QString &code);

} // namespace zam
