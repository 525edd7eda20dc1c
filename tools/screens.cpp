#include "app/ProgramState.h"
#include "app/Startup.h"
#include "app/look/Translation.h"
#include "app/pages/Help1.h"
#include "app/pages/Help3.h"
#include "app/pages/Help4.h"
#include "app/pages/Moduly.h"
#include "app/tables/Materialy.h"
#include "app/tables/Schemata.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QPalette>
#include <QPixmap>
#include <QRadioButton>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

using namespace gearmod;

namespace {

// Renders a window as the user sees it (without the window system's frame) to
// <directory>/<name>.png. The window is shown for the picture, so that it is laid out and
// polished as on screen, and hidden again unless it is the main window.
bool Render(QWidget *window, const QDir &directory, const QString &name) {
    const bool wasVisible = window->isVisible();
    window->show();
    QApplication::processEvents();
    const QString path = directory.filePath(name + QStringLiteral(".png"));
    const bool saved = window->grab().save(path);
    if (!wasVisible) {
        window->hide();
    }
    std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

// Checks a gearing type or option button and renders the main window in the view it gives.
// A view that the switch did not bring about (the switch is not built yet, or a panel stayed
// hidden) is left out rather than shown wrongly named.
bool RenderView(QWidget *window, QRadioButton *button, QWidget *mark, const QDir &directory,
                const QString &name) {
    if (button == nullptr || mark == nullptr) {
        return true;
    }
    button->setChecked(true);
    QApplication::processEvents();
    if (!mark->isVisible()) {
        return true;
    }
    return Render(window, directory, name);
}

bool DarkPalette() {
    const QPalette palette = QApplication::palette();
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

} // namespace

// gearmod_screens [--dark] [DIRECTORY]: renders under the desktop's palette; --dark asks that it
// be a dark one (light text on a dark face), as the GTK platform theme gives for a dark GTK
// theme, and fails where it is not.
int main(int argc, char *argv[]) {
    ProgramState state;
    InitDesignState(state.Design);
    QApplication app(argc, argv);
    // In the desktop's language, as the program: the screens target asks for each in turn.
    UseDesktopLanguage();
    QStringList arguments = QApplication::arguments().mid(1);
    const bool dark = arguments.removeAll(QStringLiteral("--dark")) > 0;
    if (dark && !DarkPalette()) {
        std::fprintf(stderr, "gearmod_screens: the desktop's palette is not dark (is the GTK "
                             "platform theme installed and a dark GTK theme set?)\n");
        return 1;
    }
    const QString target = arguments.isEmpty() ? QStringLiteral("screens") : arguments.first();
    QDir directory(target);
    if (!directory.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "gearmod_screens: cannot create %s\n", qPrintable(target));
        return 1;
    }
    const ProgramWindows programWindows(state);
    TForm1 *Form1 = programWindows.Form1;
    Form1->show();
    QApplication::processEvents();

    bool ok = true;
    const QList<QWidget *> windows = {Form1,
                                      programWindows.Help_1,
                                      programWindows.Pudorysne_schema,
                                      programWindows.Help_3,
                                      programWindows.Help_4,
                                      programWindows.Materialova_tabulka,
                                      programWindows.Tabulka_modulu};
    for (QWidget *window : windows) {
        ok = Render(window, directory, window->objectName()) && ok;
    }
    ok = RenderView(Form1, Form1->findChild<QRadioButton *>(QStringLiteral("RadioButton2")),
                    Form1->findChild<QFrame *>(QStringLiteral("Panel1")), directory,
                    QStringLiteral("Form1_bevel")) &&
         ok;
    ok = RenderView(Form1, Form1->findChild<QRadioButton *>(QStringLiteral("RadioButton4")),
                    Form1->findChild<QFrame *>(QStringLiteral("Panel1")), directory,
                    QStringLiteral("Form1_bevel_midst")) &&
         ok;
    ok = RenderView(Form1, Form1->findChild<QRadioButton *>(QStringLiteral("RadioButton5")),
                    Form1->findChild<QFrame *>(QStringLiteral("Panel4")), directory,
                    QStringLiteral("Form1_rack")) &&
         ok;
    return ok ? 0 : 1;
}
