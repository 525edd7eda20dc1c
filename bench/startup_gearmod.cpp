// The program's start-up, as main.cpp does it, ended at the first paint of the main window.
// The milestones show where the time goes: loading the program and its libraries (main), the
// application object, the creation of the seven windows.

#include "FirstPaint.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/ProgramState.h"
#include "app/Startup.h"
#include "app/look/Translation.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"

#include <QApplication>

using namespace gearmod;

int main(int argc, char *argv[]) {
    Milestone("main");
    QApplication::setApplicationName(QStringLiteral("gearmod"));
    QApplication::setApplicationVersion(QStringLiteral(GEARMOD_VERSION));
    if (const CommandLine line = ReadCommandLine(argc, argv); line.exitStatus) {
        return *line.exitStatus;
    }
    ProgramState state;
    InitDesignState(state.Design);
    TApplication app(argc, argv);
    UseDesktopLanguage();
    Milestone("app");
    const ProgramWindows windows(state);
    Milestone("windows");
    QuitOnFirstPaint quit(windows.Form1);
    windows.ShowMainWindow();
    return QApplication::exec();
}
