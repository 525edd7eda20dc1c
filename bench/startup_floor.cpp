// The fair floor of the start-up: a bare Qt program with the main window's controls at their
// places and in their fonts, shown and hidden as the program has them at its first paint
// (floor_layout.inc, made from the program by floor_layout), cheap pictures in the places of the
// formulas and sketches, and the six secondary windows, hidden and empty; no logic. What the
// program needs beyond this floor to show its window is the cost of its own work.
// It runs until it is ended, so that bench/compare_startup.sh can watch its first paint settle
// as it watches the program's. With the argument "quit" it ends at its first paint instead and
// prints its milestones (FirstPaint.h), as startup_gearmod does.

#include "FirstPaint.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

enum class Kind { Label, Edit, Radio, Button, Panel, Picture };

struct WindowRow {
    const char *title;
    int w, h;
};

struct ControlRow {
    Kind kind;
    int holder; // the row of the panel it lies on; -1: the window
    int x, y, w, h;
    const char *families; // the font's families in their order, between semicolons
    QFont::StyleHint styleHint;
    int pixelSize;
    bool bold;
    bool shown;
    bool focus;
    bool checked;
    const char *text;
};

#include "floor_layout.inc"

// A picture that costs nothing to make and little to paint: one path of a few strokes.
class CheapPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent * /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.moveTo(0, height() / 2.0);
        path.cubicTo(width() / 3.0, 0, 2 * width() / 3.0, height(), width(), height() / 2.0);
        path.addRect(1, 1, width() - 2, height() - 2);
        painter.drawPath(path);
    }
};

QWidget *Make(const ControlRow &row, QWidget *holder) {
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case Kind::Label:
        return new QLabel(text, holder);
    case Kind::Edit:
        return new QLineEdit(text, holder);
    case Kind::Radio: {
        auto *radio = new QRadioButton(text, holder);
        radio->setChecked(row.checked);
        return radio;
    }
    case Kind::Button:
        return new QPushButton(text, holder);
    case Kind::Panel: {
        auto *panel = new QFrame(holder);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        return panel;
    }
    case Kind::Picture:
        return new CheapPicture(holder);
    }
    return nullptr;
}

} // namespace

int main(int argc, char *argv[]) {
    Milestone("main");
    const bool quit = argc > 1 && std::strcmp(argv[1], "quit") == 0;
    QApplication app(argc, argv);
    Milestone("app");
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(MainWindow.title) + QStringLiteral(" (fair floor)"));
    window.resize(MainWindow.w, MainWindow.h);
    std::vector<QWidget *> made;
    QWidget *focus = nullptr;
    for (const ControlRow &row : Controls) {
        QWidget *control =
            Make(row, row.holder < 0 ? &window : made.at(static_cast<std::size_t>(row.holder)));
        // The font asked for as the program asks for it: the same families and style hint.
        QFont font;
        font.setFamilies(QString::fromUtf8(row.families).split(QLatin1Char(';')));
        font.setStyleHint(row.styleHint);
        font.setPixelSize(row.pixelSize);
        font.setBold(row.bold);
        control->setFont(font);
        control->setGeometry(row.x, row.y, row.w, row.h);
        if (!row.shown) {
            control->hide();
        }
        if (row.focus) {
            focus = control;
        }
        made.push_back(control);
    }
    for (const WindowRow &row : Dialogs) {
        auto *dialog = new QDialog(&window);
        dialog->setWindowTitle(QString::fromUtf8(row.title));
        dialog->resize(row.w, row.h);
    }
    if (focus != nullptr) {
        focus->setFocus();
    }
    Milestone("windows");
    std::unique_ptr<QuitOnFirstPaint> quitter;
    if (quit) {
        quitter = std::make_unique<QuitOnFirstPaint>(&window);
    }
    window.show();
    return QApplication::exec();
}
