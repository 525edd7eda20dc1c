#include "Global.h"
#include "Help1.h"
#include "Help3.h"
#include "Help4.h"
#include "MainWindowFixture.h"
#include "Navrh.h"
#include "Startup.h"
#include "StaticLayout.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace {

enum class Which { Help1, Help3, Help4 };

StaticWindow *Window(Which which) {
    switch (which) {
    case Which::Help1:
        return Help_1;
    case Which::Help3:
        return Help_3;
    case Which::Help4:
        return Help_4;
    }
    return nullptr;
}

// The "Help" button of the main window's row that the window explains.
QPushButton *HelpButton(Which which) {
    switch (which) {
    case Which::Help1:
        return Form1->Button2;
    case Which::Help3:
        return Form1->Button4;
    case Which::Help4:
        return Form1->Button5;
    }
    return nullptr;
}

QList<QLabel *> Labels(const QWidget *window) {
    return window->findChildren<QLabel *>();
}

QList<QLabel *> LabelsWithText(const QWidget *window, const QString &text) {
    QList<QLabel *> found;
    for (QLabel *label : Labels(window)) {
        if (label->text() == text) {
            found << label;
        }
    }
    return found;
}

int TextBaseline(const QLabel *label) {
    return label->y() + QFontMetrics(label->font()).ascent();
}

// The ink of each word of a label, in window coordinates: a line of text with runs of blanks
// leaves room between its words for lines and symbols.
struct Word {
    QString text;
    QRect ink;
};
QList<Word> Words(const QLabel *label) {
    static const QRegularExpression word(QStringLiteral("[^ ]+"));
    const QFontMetrics metrics(label->font());
    QList<Word> words;
    for (const QRegularExpressionMatch &match : word.globalMatch(label->text())) {
        const int x = metrics.horizontalAdvance(label->text().left(match.capturedStart()));
        words << Word{match.captured(), metrics.tightBoundingRect(match.captured())
                                            .translated(label->x() + x, TextBaseline(label))};
    }
    return words;
}

QList<QRect> Lines(const QWidget *window) {
    QList<QRect> lines;
    for (const Outline *frame : window->findChildren<Outline *>()) {
        lines << frame->Edges();
    }
    return lines;
}

const QString Help4Caption =
    QStringLiteral("Application Factor KA    (ČSN 01 4686 part 2, tab. 3,4,5)");

// Every label of each window, as the texts of the help describe them; a text that stands in
// several places is listed as often.
QStringList ExpectedTexts(Which which) {
    switch (which) {
    case Which::Help1:
        return {
            // psi_m = b / m_n
            "ψ", "m", "=", "b", "m", "n",
            // psi_d1 = b / d_1 = psi_m · cos β / z_1
            "ψ", "d1", "=", "b", "d", "1", "=", "ψ", "m", "·", "cos β", "z", "1",
            // psi_L = b / R_e = psi_m · 2·sin δ_1 / z_1
            "ψ", "L", "=", "b", "R", "e", "=", "ψ", "m", "·", "2·sin δ", "1", "z", "1",
            // The legend, with the subscripts set into its gaps.
            "b    - facewidth [mm]", "m   - normal module [mm]", "n",
            "(at back cone for bevel gear)", "R   - outside cone distance [mm]", "e",
            // The text, with the ratios set into its gaps.
            "CYLINDRICAL  ( SPUR AND HELICAL ) GEARS",
            "Facewidth ratio         is most often between 10···25, exceptionally between 5···35.",
            "ψ", "m", "BEVEL GEARS",
            "Facewidth ratio         is most often between 7···12, exceptionally between 5···16",
            "ψ", "m",
            "(it depends on used manufacturing). Next facewidth type        is a criterion,  ", "ψ",
            "L", "which can move between 0,25···0,35. If outside, its value will blink redish."};
    case Which::Help3:
        return {"K",
                "Hβ",
                "-  Face Load Distribution Factor (surface)",
                "Range from 1 (uniform contact along the facewidth)  to circa 2,5 (one edge "
                "contact)",
                "This factor depends on facewidth ratio         , transmission scheme and teeth "
                "surface hardness",
                "ψ",
                "d1",
                "Note - ",
                "any input of above mentioned parameters results in immediate changing          .",
                "K",
                "Hβ",
                "As far as           is input directly, it will not change itself after changing "
                "other inputs, ",
                "K",
                "Hβ",
                "unless changing the number of transmission scheme (it clears direct input        "
                "  ).",
                "K",
                "Hβ"};
    case Which::Help4:
        return {// The table of KA values.
                "APPROXIMATE VALUES OF A FACTOR KA", "WITH RESPECT TO EXTERNAL DYNAMIC LOADS",
                "Gearbox", "Loading", "by a Prime Mover", "Gearbox Loading by a Driven Machine",
                "Uniform", "Moderate        Medium         Heavy",
                "Shock            Shock          Shock", "Uniform", "Moderate", "Shock", "Medium",
                "Shock", "Heavy", "Shock",
                "1,0                 1,25              1,5                1,75",
                "1,1                 1,35              1,6                1,85",
                "1,25               1,5                1,75              2,0",
                "1,5                 1,75              2,0                2,25",
                // The driven machines.
                "EXAMPLES OF DRIVEN MACHINES", "Gearbox", "Loading", "Driven Machines", "Uniform",
                "generators, conveyors (belt, platform, worm),",
                "light elevators, feed gears for machine tools,",
                "ventilators, turbo-blowers, turbo-compressors,",
                "mixers for constant density materials ", "Moderate", "Shock",
                "generators, gear pumps, rotary pumps", "Medium", "Shock",
                "main drives of machine tools, heavy elevators,",
                "turning gears of cranes, mine ventilators, mixers",
                "for variable density materials, multi-cylinder piston", "pumps, feeding pumps",
                "Heavy Impact", "presses, shears, rubber calenders, rolling mill stands,",
                "shovel excavators, heavy centrifuges, heavy feed.",
                "pumps, drilling rigs, briquetting presses, masticators",
                // The prime movers.
                "EXAMPLES OF PRIME MOVERS", "Gearbox", "Loading", "Prime Movers", "Uniform",
                "electric motor, steam turbine, gas turbine", "Moderate", "Shock",
                "hydraulic motor, steam turbine, gas turbine", "Medium", "Shock",
                "multi cylinder engine", "Heavy", "Shock", "single cylinder engine"};
    }
    return {};
}

// The lines nearest above and below a label that cross its horizontal extent: the row of a
// table it stands in.
std::pair<int, int> RowOf(const QWidget *window, const QLabel *label) {
    int above = -1;
    int below = 10000;
    for (const QRect &line : Lines(window)) {
        if (line.height() > 2 || line.right() < label->x() ||
            line.left() > label->geometry().right()) {
            continue;
        }
        if (line.bottom() <= label->y()) {
            above = std::max(above, line.bottom());
        } else if (line.top() >= label->geometry().bottom()) {
            below = std::min(below, line.top());
        }
    }
    return {above, below};
}

// The column of the KA table a point lies in, counting the vertical lines left of it at its
// height: 0 is the column of the row heads, 1 to 4 the value columns.
int KaColumn(int x, int y) {
    QList<int> verticals;
    for (const QRect &edge : Lines(Help_4)) {
        if (edge.width() <= 2 && edge.height() > 2 && edge.top() <= y && edge.bottom() >= y &&
            !verticals.contains(edge.left())) {
            verticals << edge.left();
        }
    }
    return static_cast<int>(
               std::count_if(verticals.begin(), verticals.end(), [&](int v) { return v < x; })) -
           1;
}

// The framed table (its outer frame) that holds a label.
QRect TableOf(const QLabel *label) {
    for (const Outline *frame : Help_4->findChildren<Outline *>()) {
        if (frame->LineWidth() == 2 && frame->geometry().contains(label->geometry())) {
            return frame->geometry();
        }
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Which)

class TestHelp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { StartProgram(); }
    void cleanupTestCase() { DestroyWindows(); }

    void windows_data() {
        QTest::addColumn<Which>("which");
        QTest::newRow("Help_1") << Which::Help1;
        QTest::newRow("Help_3") << Which::Help3;
        QTest::newRow("Help_4") << Which::Help4;
    }

    void each_window_is_a_fixed_dialog_at_its_place_data() {
        QTest::addColumn<Which>("which");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("Help_1") << Which::Help1 << QStringLiteral("Facewidth Ratio")
                                << QSize(477, 321) << QPoint(288, 37);
        QTest::newRow("Help_3") << Which::Help3 << QStringLiteral("Factor KHbeta")
                                << QSize(504, 182) << QPoint(284, 29);
        QTest::newRow("Help_4") << Which::Help4 << Help4Caption << QSize(749, 499)
                                << QPoint(216, 162);
    }
    void each_window_is_a_fixed_dialog_at_its_place() {
        QFETCH(Which, which);
        QFETCH(QString, caption);
        QFETCH(QSize, client);
        QFETCH(QPoint, place);
        StaticWindow *window = Window(which);
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->size(), client);
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->pos(), place);
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
        QCOMPARE(window->palette().color(QPalette::Window),
                 window->palette().color(QPalette::Button));
        for (QLabel *label : Labels(window)) {
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        }
        const QFontInfo face(window->font());
        QCOMPARE(face.pixelSize(), 11);
        QVERIFY2(face.family() == "Liberation Sans" || face.family() == "DejaVu Sans",
                 qPrintable(face.family()));
    }

    void help_button_opens_its_window_modally_and_only_esc_or_the_close_box_ends_it_data() {
        QTest::addColumn<Which>("which");
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("Button2 Esc") << Which::Help1 << false;
        QTest::newRow("Button4 Esc") << Which::Help3 << false;
        QTest::newRow("Button5 Esc") << Which::Help4 << false;
        QTest::newRow("Button2 close box") << Which::Help1 << true;
        QTest::newRow("Button4 close box") << Which::Help3 << true;
        QTest::newRow("Button5 close box") << Which::Help4 << true;
    }
    void help_button_opens_its_window_modally_and_only_esc_or_the_close_box_ends_it() {
        QFETCH(Which, which);
        QFETCH(bool, byCloseBox);
        StaticWindow *window = Window(which);
        QCOMPARE(HelpButton(which)->text(), QStringLiteral("Help"));
        const QStringList before = MainWindowState();

        bool wasModal = false;
        QStringList closedBy;
        QTimer::singleShot(0, window, [&] {
            wasModal = QApplication::activeModalWidget() == window && window->isVisible();
            for (Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_F1,
                                Qt::Key_Tab}) {
                QTest::keyClick(window, key);
                if (!window->isVisible()) {
                    closedBy << QString::number(key, 16);
                }
            }
            if (byCloseBox) {
                window->close();
            } else {
                QTest::keyClick(window, Qt::Key_Escape);
            }
        });
        // Should the window not close, the test fails instead of waiting for ever.
        bool stillOpen = false;
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, window, [&] {
            stillOpen = true;
            window->reject();
        });
        guard.start(3000);

        QTest::mouseClick(HelpButton(which), Qt::LeftButton);

        QVERIFY(wasModal);
        QCOMPARE(closedBy, QStringList());
        QVERIFY(!stillOpen);
        QVERIFY(!window->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(MainWindowState(), before);
    }

    void every_text_is_there_as_often_as_it_stands_data() { windows_data(); }
    void every_text_is_there_as_often_as_it_stands() {
        QFETCH(Which, which);
        QStringList present;
        for (QLabel *label : Labels(Window(which))) {
            present << label->text();
        }
        QStringList expected = ExpectedTexts(which);
        present.sort();
        expected.sort();
        QCOMPARE(present, expected);
    }

    void only_the_said_texts_are_bold_data() {
        QTest::addColumn<Which>("which");
        QTest::addColumn<QStringList>("bold");
        QTest::newRow("Help_1") << Which::Help1 << QStringList{"·", "·"};
        QTest::newRow("Help_3") << Which::Help3
                                << QStringList{"-  Face Load Distribution Factor (surface)",
                                               "Note - "};
        QTest::newRow("Help_4") << Which::Help4 << QStringList{};
    }
    void only_the_said_texts_are_bold() {
        QFETCH(Which, which);
        QFETCH(QStringList, bold);
        QStringList present;
        for (QLabel *label : Labels(Window(which))) {
            if (label->font().bold()) {
                present << label->text();
            }
        }
        present.sort();
        bold.sort();
        QCOMPARE(present, bold);
    }

    void symbols_sit_in_the_gaps_their_lines_leave_data() {
        QTest::addColumn<Which>("which");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("symbol");
        const QStringList psiM{"ψ", "m"};
        const QStringList kHbeta{"K", "Hβ"};
        QTest::newRow("m_n") << Which::Help1 << "m   - normal module [mm]" << QStringList{"n"};
        QTest::newRow("R_e") << Which::Help1 << "R   - outside cone distance [mm]"
                             << QStringList{"e"};
        QTest::newRow("cylindrical psi_m") << Which::Help1
                                           << "Facewidth ratio         is most often between "
                                              "10···25, exceptionally between 5···35."
                                           << psiM;
        QTest::newRow("bevel psi_m")
            << Which::Help1
            << "Facewidth ratio         is most often between 7···12, exceptionally between 5···16"
            << psiM;
        QTest::newRow("psi_L")
            << Which::Help1
            << "(it depends on used manufacturing). Next facewidth type        is a criterion,  "
            << QStringList{"ψ", "L"};
        QTest::newRow("psi_d1") << Which::Help3
                                << "This factor depends on facewidth ratio         , transmission "
                                   "scheme and teeth surface hardness"
                                << QStringList{"ψ", "d1"};
        QTest::newRow("note changing")
            << Which::Help3
            << "any input of above mentioned parameters results in immediate changing          ."
            << kHbeta;
        QTest::newRow("note direct") << Which::Help3
                                     << "As far as           is input directly, it will not "
                                        "change itself after changing other inputs, "
                                     << kHbeta;
        QTest::newRow("note scheme")
            << Which::Help3
            << "unless changing the number of transmission scheme (it clears direct input       "
               "   )."
            << kHbeta;
    }
    void symbols_sit_in_the_gaps_their_lines_leave() {
        QFETCH(Which, which);
        QFETCH(QString, line);
        QFETCH(QStringList, symbol);
        const QWidget *window = Window(which);
        const QList<QLabel *> lines = LabelsWithText(window, line);
        QCOMPARE(lines.size(), 1);
        const QLabel *text = lines.first();

        // The gap is the line's longest run of blanks.
        qsizetype start = 0;
        qsizetype length = 0;
        static const QRegularExpression blanks(QStringLiteral(" +"));
        for (const QRegularExpressionMatch &match : blanks.globalMatch(line)) {
            if (match.capturedLength() > length) {
                start = match.capturedStart();
                length = match.capturedLength();
            }
        }
        const QFontMetrics metrics(text->font());
        const int gapLeft = text->x() + metrics.horizontalAdvance(line.left(start));
        const int gapRight = text->x() + metrics.horizontalAdvance(line.left(start + length));

        QList<QLabel *> pieces;
        for (QLabel *label : Labels(window)) {
            if (label != text && label->x() >= gapLeft && label->geometry().right() <= gapRight &&
                label->geometry().intersects(text->geometry())) {
                pieces << label;
            }
        }
        std::sort(pieces.begin(), pieces.end(),
                  [](const QLabel *a, const QLabel *b) { return a->x() < b->x(); });
        QStringList found;
        for (const QLabel *piece : pieces) {
            found << piece->text();
        }
        QCOMPARE(found, symbol);

        // The main letter stands on the line; the subscript is smaller and set lower.
        const QLabel *subscript = pieces.last();
        const QLabel *letter = pieces.size() > 1 ? pieces.first() : text;
        QCOMPARE(TextBaseline(letter), TextBaseline(text));
        QVERIFY(subscript->font().pixelSize() < letter->font().pixelSize());
        QVERIFY(TextBaseline(subscript) > TextBaseline(letter));
    }

    void formulas_of_help_1_are_drawn_with_fraction_bars_and_greek_letters() {
        // Five fractions: b/mn; b/d1 and cos β/z1; b/Re and 2·sin δ1/z1.
        const QImage image = Help_1->grab().toImage();
        int bars = 0;
        for (const Outline *bar : Help_1->findChildren<Outline *>()) {
            const QRect r = bar->geometry();
            QCOMPARE(r.height(), 2);
            ++bars;
            QCOMPARE(image.pixelColor(r.center()), QColor(Qt::black));
            QCOMPARE(image.pixelColor(r.center().x(), r.top() - 1),
                     Help_1->palette().color(QPalette::Window));
            // A numerator over the bar and a denominator under it, both within its length.
            bool over = false;
            bool under = false;
            for (const QLabel *label : Labels(Help_1)) {
                for (const Word &word : Words(label)) {
                    if (word.ink.left() >= r.left() && word.ink.right() <= r.right()) {
                        over = over || word.ink.bottom() < r.top();
                        under = under || word.ink.top() > r.bottom();
                    }
                }
            }
            QVERIFY(over && under);
        }
        QCOMPARE(bars, 5);
        // The Greek letters are drawn from Unicode, and the face has them.
        const QFontMetrics metrics(Help_1->font());
        for (QChar greek : {QChar(0x3C8), QChar(0x3B2), QChar(0x3B4)}) {
            QVERIFY(metrics.inFont(greek));
        }
    }

    void frames_and_bars_never_cover_a_letter_and_no_two_texts_overlap_data() { windows_data(); }
    void frames_and_bars_never_cover_a_letter_and_no_two_texts_overlap() {
        QFETCH(Which, which);
        const QWidget *window = Window(which);
        QList<Word> words;
        for (const QLabel *label : Labels(window)) {
            words << Words(label);
        }
        const QList<QRect> lines = Lines(window);
        for (int i = 0; i < words.size(); ++i) {
            QVERIFY2(window->rect().contains(words[i].ink), qPrintable(words[i].text));
            for (const QRect &line : lines) {
                QVERIFY2(!words[i].ink.intersects(line), qPrintable(words[i].text));
            }
            for (int j = i + 1; j < words.size(); ++j) {
                QVERIFY2(!words[i].ink.intersects(words[j].ink),
                         qPrintable(words[i].text + " / " + words[j].text));
            }
        }
    }

    void values_and_heads_of_the_ka_table_stand_in_their_columns_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("columns");
        const QList<int> values{1, 2, 3, 4};
        QTest::newRow("Uniform") << "1,0                 1,25              1,5                1,75"
                                 << values;
        QTest::newRow("Moderate") << "1,1                 1,35              1,6                1,85"
                                  << values;
        QTest::newRow("Medium") << "1,25               1,5                1,75              2,0"
                                << values;
        QTest::newRow("Heavy") << "1,5                 1,75              2,0                2,25"
                               << values;
        QTest::newRow("heads") << "Moderate        Medium         Heavy" << QList<int>{2, 3, 4};
        QTest::newRow("heads 2") << "Shock            Shock          Shock" << QList<int>{2, 3, 4};
    }
    void values_and_heads_of_the_ka_table_stand_in_their_columns() {
        QFETCH(QString, line);
        QFETCH(QList<int>, columns);
        const QList<QLabel *> found = LabelsWithText(Help_4, line);
        QCOMPARE(found.size(), 1);
        const QLabel *label = found.first();
        QList<int> wordColumns;
        for (const Word &word : Words(label)) {
            wordColumns << KaColumn(word.ink.left(), word.ink.center().y());
        }
        QCOMPARE(wordColumns, columns);
    }

    void the_uniform_head_of_the_ka_table_stands_over_the_first_value_column() {
        const QList<QLabel *> heads =
            LabelsWithText(Help_4, QStringLiteral("Moderate        Medium         Heavy"));
        QCOMPARE(heads.size(), 1);
        QList<const QLabel *> uniform;
        for (const QLabel *label : LabelsWithText(Help_4, QStringLiteral("Uniform"))) {
            if (RowOf(Help_4, label) == RowOf(Help_4, heads.first())) {
                uniform << label;
            }
        }
        QCOMPARE(uniform.size(), 1);
        QCOMPARE(KaColumn(uniform.first()->x(), uniform.first()->geometry().center().y()), 1);
    }

    void each_row_of_the_tables_holds_its_head_and_its_lines_data() {
        QTest::addColumn<QStringList>("head");
        QTest::addColumn<QStringList>("lines");
        const QStringList moderate{"Moderate", "Shock"};
        const QStringList medium{"Medium", "Shock"};
        const QStringList heavy{"Heavy", "Shock"};
        const QStringList uniform{"Uniform"};
        QTest::newRow("KA uniform") << uniform
                                    << QStringList{"1,0                 1,25              1,5    "
                                                   "            1,75"};
        QTest::newRow("KA moderate") << moderate
                                     << QStringList{"1,1                 1,35              1,6   "
                                                    "             1,85"};
        QTest::newRow("KA medium") << medium
                                   << QStringList{"1,25               1,5                1,75    "
                                                  "          2,0"};
        QTest::newRow("KA heavy") << heavy
                                  << QStringList{"1,5                 1,75              2,0      "
                                                 "          2,25"};
        QTest::newRow("driven heading")
            << QStringList{"Gearbox", "Loading"} << QStringList{"Driven Machines"};
        QTest::newRow("driven uniform")
            << uniform
            << QStringList{"generators, conveyors (belt, platform, worm),",
                           "light elevators, feed gears for machine tools,",
                           "ventilators, turbo-blowers, turbo-compressors,",
                           "mixers for constant density materials "};
        QTest::newRow("driven moderate")
            << moderate << QStringList{"generators, gear pumps, rotary pumps"};
        QTest::newRow("driven medium")
            << medium
            << QStringList{"main drives of machine tools, heavy elevators,",
                           "turning gears of cranes, mine ventilators, mixers",
                           "for variable density materials, multi-cylinder piston",
                           "pumps, feeding pumps"};
        QTest::newRow("driven heavy")
            << QStringList{"Heavy Impact"}
            << QStringList{"presses, shears, rubber calenders, rolling mill stands,",
                           "shovel excavators, heavy centrifuges, heavy feed.",
                           "pumps, drilling rigs, briquetting presses, masticators"};
        QTest::newRow("prime heading")
            << QStringList{"Gearbox", "Loading"} << QStringList{"Prime Movers"};
        QTest::newRow("prime uniform")
            << uniform << QStringList{"electric motor, steam turbine, gas turbine"};
        QTest::newRow("prime moderate")
            << moderate << QStringList{"hydraulic motor, steam turbine, gas turbine"};
        QTest::newRow("prime medium") << medium << QStringList{"multi cylinder engine"};
        QTest::newRow("prime heavy") << heavy << QStringList{"single cylinder engine"};
    }
    void each_row_of_the_tables_holds_its_head_and_its_lines() {
        QFETCH(QStringList, head);
        QFETCH(QStringList, lines);
        const QList<QLabel *> first = LabelsWithText(Help_4, lines.first());
        QCOMPARE(first.size(), 1);
        const std::pair<int, int> row = RowOf(Help_4, first.first());
        QVERIFY(row.first >= 0 && row.second < Help_4->height());

        // Everything of the same table between the row's lines: the heads left of the first line
        // of text, the lines from it to the right.
        const QRect table = TableOf(first.first());
        QVERIFY(!table.isEmpty());
        QList<const QLabel *> heads;
        QList<const QLabel *> texts;
        for (const QLabel *label : Labels(Help_4)) {
            const int middle = label->geometry().center().y();
            if (middle <= row.first || middle >= row.second || !table.contains(label->geometry())) {
                continue;
            }
            (label->x() < first.first()->x() ? heads : texts) << label;
        }
        const auto byY = [](const QLabel *a, const QLabel *b) { return a->y() < b->y(); };
        std::sort(heads.begin(), heads.end(), byY);
        std::sort(texts.begin(), texts.end(), byY);
        QStringList headTexts;
        for (const QLabel *label : heads) {
            headTexts << label->text();
        }
        QStringList lineTexts;
        for (const QLabel *label : texts) {
            lineTexts << label->text();
        }
        QCOMPARE(headTexts, head);
        QCOMPARE(lineTexts, lines);
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
