#pragma once

#include "TestProgram.h"
#include "app/drawing/SvgPicture.h"
#include "app/window/Navrh.h"
#include "engine/Inputs.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTimer>

#include <array>

namespace gearmod {

// The main window's controls, found by their names as a screen reader or a test tool finds
// them: the one of that name that belongs to the main window itself, not to a secondary window.
template <typename T = QWidget> T *MainControl(const QString &name) {
    for (T *control : Windows().Form1->findChildren<T *>(name)) {
        if (!control->isWindow() && control->window() == Windows().Form1) {
            return control;
        }
    }
    qFatal("the main window has no control %s", qPrintable(name));
}
inline QLineEdit *MainEdit(int n) {
    return MainControl<QLineEdit>(QStringLiteral("Edit%1").arg(n));
}
// The fields, field n at n - 1, one for each field rule of the engine.
inline std::array<QLineEdit *, FieldCount> MainEdits() {
    std::array<QLineEdit *, FieldCount> edits{};
    for (int n = 1; n <= static_cast<int>(FieldCount); ++n) {
        edits[static_cast<std::size_t>(n - 1)] = MainEdit(n);
    }
    return edits;
}
inline QLabel *MainLabel(int n) {
    return MainControl<QLabel>(QStringLiteral("Label%1").arg(n));
}
inline QRadioButton *MainRadio(int n) {
    return MainControl<QRadioButton>(QStringLiteral("RadioButton%1").arg(n));
}
inline QPushButton *MainButton(int n) {
    return MainControl<QPushButton>(QStringLiteral("Button%1").arg(n));
}
inline QFrame *MainPanel(int n) {
    return MainControl<QFrame>(QStringLiteral("Panel%1").arg(n));
}
inline SvgPicture *MainImage(int n) {
    return MainControl<SvgPicture>(QStringLiteral("Image%1").arg(n));
}
inline QTimer *MainTimer() {
    return Windows().Form1->findChild<QTimer *>(QStringLiteral("Timer1"),
                                                Qt::FindDirectChildrenOnly);
}

} // namespace gearmod
