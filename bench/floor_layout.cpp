// Writes the fair floor's table (startup_floor.cpp): the program's main window as it stands at
// its first show, control by control (kind, holder, place, size, font as the program asks for
// it, whether shown, whether it has the focus, whether it is checked, text),
// its picture places and its six secondary windows. The floor is made from the program itself,
// so that it keeps the same controls at the same places and fonts whenever the window changes.
// Runs on the offscreen platform when the benchmarks are built.
//   floor_layout OUTPUT_FILE

#include "app/ProgramState.h"
#include "app/Startup.h"
#include "app/drawing/SvgPicture.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextStream>

#include <cstdio>
#include <vector>

using namespace gearmod;

namespace {

// A C++ string literal of a text, in UTF-8.
QString Literal(const QString &text) {
    QString literal = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            literal += QLatin1Char('\\');
        }
        literal += c;
    }
    return literal + QLatin1Char('"');
}

struct Row {
    QString kind;
    int holder; // index of the row it lies on, -1 for the window
    QWidget *widget;
    QString text;
};

// The controls below a holder, in the order of their making, which is also their stacking.
void Collect(QWidget *holder, int holderIndex, std::vector<Row> &rows) {
    for (QObject *child : holder->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget == nullptr || widget->isWindow()) {
            continue;
        }
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            rows.push_back({QStringLiteral("Label"), holderIndex, widget, label->text()});
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            rows.push_back({QStringLiteral("Edit"), holderIndex, widget, edit->text()});
        } else if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
            rows.push_back({QStringLiteral("Radio"), holderIndex, widget, radio->text()});
        } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
            rows.push_back({QStringLiteral("Button"), holderIndex, widget, button->text()});
        } else if (auto *scroll = qobject_cast<QScrollArea *>(widget)) {
            // The frame that scrolls the window's content on a small screen shows it whole at
            // the designed size: its controls stand on the window.
            Collect(scroll->widget(), holderIndex, rows);
        } else if (qobject_cast<SvgPicture *>(widget) != nullptr) {
            rows.push_back({QStringLiteral("Picture"), holderIndex, widget, {}});
        } else if (qobject_cast<QFrame *>(widget) != nullptr) {
            rows.push_back({QStringLiteral("Panel"), holderIndex, widget, {}});
            Collect(widget, static_cast<int>(rows.size()) - 1, rows);
        }
    }
}

// A font's families as the program asks for them, in their order, between semicolons.
QString Families(const QFont &font) {
    return font.families().join(QLatin1Char(';'));
}

// A font's style hint as a C++ name.
QString StyleHint(const QFont &font) {
    const QMetaEnum hints = QMetaEnum::fromType<QFont::StyleHint>();
    return QStringLiteral("QFont::") + QString::fromLatin1(hints.valueToKey(font.styleHint()));
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: floor_layout OUTPUT_FILE\n", stderr);
        return 2;
    }
    ProgramState state;
    InitDesignState(state.Design);
    const ProgramWindows windows(state);
    windows.ShowMainWindow();
    QApplication::processEvents();
    TForm1 *Form1 = windows.Form1;

    std::vector<Row> rows;
    Collect(Form1, -1, rows);

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "floor_layout: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    out << "// Made by bench/floor_layout from the program's main window when the benchmarks were "
           "built.\n";
    out << "// clang-format off\n";
    out << "constexpr WindowRow MainWindow{" << Literal(Form1->windowTitle()) << ", "
        << Form1->width() << ", " << Form1->height() << "};\n";
    out << "constexpr std::array Controls{\n";
    for (const Row &row : rows) {
        const QWidget *w = row.widget;
        const auto *radio = qobject_cast<const QRadioButton *>(w);
        const QFont font = w->font();
        out << "    ControlRow{Kind::" << row.kind << ", " << row.holder << ", " << w->x() << ", "
            << w->y() << ", " << w->width() << ", " << w->height() << ", "
            << Literal(Families(font)) << ", " << StyleHint(font) << ", " << font.pixelSize()
            << ", " << (font.bold() ? "true" : "false") << ", "
            << (w->isVisibleTo(Form1) ? "true" : "false") << ", "
            << (Form1->focusWidget() == w ? "true" : "false") << ", "
            << (radio != nullptr && radio->isChecked() ? "true" : "false") << ", "
            << Literal(row.text) << "},\n";
    }
    out << "};\n";
    out << "constexpr std::array Dialogs{\n";
    for (QObject *child : Form1->children()) {
        auto *dialog = qobject_cast<QDialog *>(child);
        if (dialog != nullptr) {
            out << "    WindowRow{" << Literal(dialog->windowTitle()) << ", " << dialog->width()
                << ", " << dialog->height() << "},\n";
        }
    }
    out << "};\n";
    out << "// clang-format on\n";
    out.flush();
    return file.error() == QFileDevice::NoError ? 0 : 1;
}
