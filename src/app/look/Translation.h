#pragma once

#include <QStringList>

namespace gearmod {

// Whether the desktop's languages, most wanted first (as QLocale::uiLanguages() gives them:
// "cs-CZ", "cs", "en-US", …), ask for Czech before any other. Czech further down the list does
// not count: the program's source texts are English, the language that comes first otherwise.
bool CzechFirst(const QStringList &uiLanguages);

// Speaks the desktop's language, as Qt reads it from LANGUAGE, LC_ALL, LC_MESSAGES and LANG:
// where Czech comes first, installs Qt's own Czech (its dialogs and buttons, from Debian's
// Qt translations, where installed) and then the program's, embedded at build time; otherwise
// installs nothing, and the program is in its own English. Nothing is stored: each start asks
// the desktop again. Called once the application stands, before any window is made. Returns
// whether it installed the Czech translations.
bool UseDesktopLanguage();

} // namespace gearmod
