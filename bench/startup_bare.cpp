// What any Qt program pays to start: a bare Qt program that shows one empty main window and
// ends at its first paint. With the argument "text" the window holds one label, which shows what
// the first text of any program costs: loading the font configuration and the first font. (The
// yardstick of record is the fair floor, startup_floor.cpp.)

#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include <cstring>

int main(int argc, char *argv[]) {
    Milestone("main");
    const bool text = argc > 1 && std::strcmp(argv[1], "text") == 0;
    QApplication app(argc, argv);
    Milestone("app");
    QMainWindow window;
    if (text) {
        auto *label = new QLabel(QStringLiteral("Gearing type"), &window);
        label->adjustSize();
    }
    Milestone("windows");
    QuitOnFirstPaint quit(&window);
    window.show();
    return QApplication::exec();
}
