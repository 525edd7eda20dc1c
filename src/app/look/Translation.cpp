#include "app/look/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace gearmod {

namespace {

// Installs the translations of one file, unless there is none to read.
void Install(const QString &file, const QString &directory) {
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(file, directory)) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace

bool CzechFirst(const QStringList &uiLanguages) {
    return !uiLanguages.isEmpty() && QLocale(uiLanguages.first()).language() == QLocale::Czech;
}

bool UseDesktopLanguage() {
    if (!CzechFirst(QLocale::system().uiLanguages())) {
        return false;
    }
    // The translator installed last is asked first: the program's own texts before Qt's.
    Install(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Install(QStringLiteral("gearmod_cs"), QStringLiteral(":/i18n"));
    return true;
}

} // namespace gearmod
