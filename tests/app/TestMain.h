#pragma once

#include "ModalCatcher.h"
#include "app/Application.h"

#include <QTest>

// The window tests run under the program's own application object, so that an exception that
// a handler lets through meets the same safety net as in the program. It stands in for
// QTEST_MAIN, which would make a plain QApplication. They run on the offscreen platform, where
// focus and activation work without a window manager, also when started by hand without a
// display; QT_QPA_PLATFORM or -platform chooses another. A modal window that a test leaves open
// ends the test within seconds instead of blocking it (ModalCatcher.h).
#define GEARMOD_TEST_MAIN(TestObject)                                                              \
    int main(int argc, char *argv[]) {                                                             \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {                                      \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        }                                                                                          \
        gearmod::TApplication app(argc, argv);                                                     \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
