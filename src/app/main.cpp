#include "Global.h"
#include "Navrh.h"
#include "ProgramIcon.h"
#include "Startup.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt would abort with a long platform-plugin message; say it in one line.
bool DisplayAvailable() {
    auto set = [](const char *name) {
        const char *value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char *argv[]) {
    if (!DisplayAvailable()) {
        std::fputs("gearmod: no display found (DISPLAY is not set); start it on a desktop, or "
                   "under a virtual one with: xvfb-run gearmod\n",
                   stderr);
        return 2;
    }
    InitDesignState();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("gearmod"));
    QApplication::setWindowIcon(ProgramIcon());
    CreateWindows();
    Form1->show();
    const int result = QApplication::exec();
    DestroyWindows();
    return result;
}
