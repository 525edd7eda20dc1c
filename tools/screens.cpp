#include "app/Startup.h"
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
#include <QPixmap>
#include <QRadioButton>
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
bool RenderView(QRadioButton *button, QWidget *mark, const QDir &directory, const QString &name) {
    if (button == nullptr || mark == nullptr) {
        return true;
    }
    button->setChecked(true);
    QApplication::processEvents();
    if (!mark->isVisible()) {
        return true;
    }
    return Render(Form1, directory, name);
}

} // namespace

int main(int argc, char *argv[]) {
    InitDesignState();
    QApplication app(argc, argv);
    const QString target = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screens");
    QDir directory(target);
    if (!directory.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "gearmod_screens: cannot create %s\n", qPrintable(target));
        return 1;
    }
    CreateWindows();
    Form1->show();
    QApplication::processEvents();

    bool ok = true;
    const QList<QWidget *> windows = {
        Form1, Help_1, Pudorysne_schema, Help_3, Help_4, Materialova_tabulka, Tabulka_modulu};
    for (QWidget *window : windows) {
        ok = Render(window, directory, window->objectName()) && ok;
    }
    ok = RenderView(Form1->findChild<QRadioButton *>(QStringLiteral("RadioButton2")),
                    Form1->findChild<QFrame *>(QStringLiteral("Panel1")), directory,
                    QStringLiteral("Form1_bevel")) &&
         ok;
    ok = RenderView(Form1->findChild<QRadioButton *>(QStringLiteral("RadioButton4")),
                    Form1->findChild<QFrame *>(QStringLiteral("Panel1")), directory,
                    QStringLiteral("Form1_bevel_midst")) &&
         ok;
    ok = RenderView(Form1->findChild<QRadioButton *>(QStringLiteral("RadioButton5")),
                    Form1->findChild<QFrame *>(QStringLiteral("Panel4")), directory,
                    QStringLiteral("Form1_rack")) &&
         ok;
    DestroyWindows();
    return ok ? 0 : 1;
}
