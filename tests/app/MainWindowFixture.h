#pragma once

#include "Global.h"
#include "Navrh.h"
#include "Startup.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

// A fresh design state and a fresh set of windows, the main window shown and active, as the
// program starts.
inline void StartProgram() {
    InitDesignState();
    CreateWindows();
    Form1->show();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

inline void EndProgram() {
    DestroyWindows();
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
