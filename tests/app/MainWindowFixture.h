#pragma once

#include "MainControls.h"
#include "ModalCatcher.h"
#include "TestProgram.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <array>

namespace gearmod {

// A fresh design state and a fresh set of windows, the main window shown and active, as the
// program starts.
inline void StartProgram() {
    FailOnForgottenModals();
    InitDesignState(State().Design);
    CreateWindows();
    Windows().Form1->show();
    Windows().Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Windows().Form1));
}

inline void EndProgram() {
    DestroyWindows();
}

// Waits, as the user would, until the main window is active again. The program asks for that
// after a box of its input fields, which the offscreen platform grants a little later; after
// other boxes, the scheme picker or the material table a window manager gives the activation
// back to the main window, as this does.
inline bool WaitForMainWindow() {
    if (QApplication::activeWindow() != Windows().Form1) {
        QCoreApplication::processEvents();
    }
    if (QApplication::activeWindow() != Windows().Form1) {
        Windows().Form1->activateWindow();
    }
    return QTest::qWaitFor([] { return QApplication::activeWindow() == Windows().Form1; });
}

// Types a text into a field as the user does: click into it, select all, type.
inline void TypeInto(QLineEdit *field, const QString &text) {
    if (QApplication::focusWidget() != field) {
        QTest::mouseClick(field, Qt::LeftButton);
    }
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    if (!text.isEmpty()) {
        QTest::keyClicks(field, text);
    }
}

// Types a text and presses Enter.
inline void Enter(QLineEdit *field, const QString &text) {
    TypeInto(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// What the user sees of the main window: its field texts and the values they stand for. A
// secondary window that only informs must leave all of it as it was.
inline QStringList MainWindowState() {
    QStringList state;
    for (QLineEdit *edit : MainEdits()) {
        state << edit->text();
    }
    for (double value : {State().Design.z1, State().Design.z2, State().Design.beta,
                         State().Design.T1, State().Design.psi_m, State().Design.KHbeta,
                         State().Design.KA, State().Design.mn, State().Design.b}) {
        state << QString::number(value, 'g', 17);
    }
    state << QString::number(State().Design.Scheme) << QString::number(State().Design.GearingType)
          << QString::number(State().Design.ActiveField);
    return state;
}

} // namespace gearmod
