// The program's start-up, as main.cpp does it, ended at the first paint of the main window.
// The milestones show where the time goes: loading the program and its libraries (main), the
// QApplication, the creation of the seven windows.

#include "CommandLine.h"
#include "FirstPaint.h"
#include "Global.h"
#include "Navrh.h"
#include "Startup.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    Milestone("main");
    QApplication::setApplicationName(QStringLiteral("gearmod"));
    QApplication::setApplicationVersion(QStringLiteral(GEARMOD_VERSION));
    if (const CommandLine line = ReadCommandLine(argc, argv); line.exitStatus) {
        return *line.exitStatus;
    }
    InitDesignState();
    QApplication app(argc, argv);
    Milestone("app");
    CreateWindows();
    Milestone("windows");
    QuitOnFirstPaint quit(Form1);
    ShowMainWindow();
    return QApplication::exec();
}
