/*
 * Checks three help windows of the program: that they look as described, that their texts and
 * drawings stand where they belong, and that they open and close as modal dialogs. The
 * expectations are written out here as literal texts and pixel positions. The tests read the runs,
 * lines, bars and frames that Layout() reports, and small helpers turn these coordinates into
 * table rows, columns and frames. Some tests also grab the page as an image, which ties the
 * reported layout to the pixels really drawn. The program is started once and its windows serve
 * all the tests, so a test must leave them closed and unchanged for the next one.
 */
#include "MainWindowFixture.h"
#include "StaticWindows.h"
#include "TestMain.h"
#include "TestProgram.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <array>

using namespace gearmod;

namespace {

// The "Help" button of the main window's row that the window explains.
QPushButton *HelpButton(Which which) {
    // The module window has no such button and yields nullptr. The callers use the result without
    // a check, so their data rows must name Help1, Help3 or Help4.
    switch (which) {
    case Which::Help1:
        return MainButton(2);
    case Which::Help3:
        return MainButton(4);
    case Which::Help4:
        return MainButton(5);
    case Which::Moduly: // shown by "&Modules", not by a "Help" button
        break;
    }
    return nullptr;
}

// The match is exact, blanks included, because the blanks inside a line are the gaps that symbols
// are set into. The result keeps the order of the layout and is empty when no run has the text.
QList<PageRun> RunsWithText(Which which, const QString &text) {
    QList<PageRun> found;
    for (const PageRun &run : Layout(which).Runs()) {
        if (run.text == text) {
            found << run;
        }
    }
    return found;
}

// Every painted line and bar of a window.
QList<QRect> Lines(Which which) {
    // Frames are not added here. A test that needs the outer frame of a table asks for it through
    // TableOf().
    return Layout(which).Lines() + Layout(which).Bars();
}

// Compared as a whole with the window title, so the blanks before the parenthesis count.
const QString Help4Caption =
    QStringLiteral("Application Factor KA    (ČSN 01 4686 part 2, tab. 3,4,5)");

// Every label of each window, as the texts of the help describe them; a text that stands in
// several places is listed as often.
QStringList ExpectedTexts(Which which) {
    // The order within a list is free, since the test sorts both sides before comparing; the
    // number of copies is not. "Shock" stands 11 times for Help4, for example: six times in the
    // table of values, twice under the driven machines and three times under the prime movers.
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
    // Adjacent literals in parentheses form one entry: they are a single painted run, broken here
    // for the line width. A comma between them would make two entries and fail the comparison.
    case Which::Help3:
        return {"K",
                "Hβ",
                "-  Face Load Distribution Factor (surface)",
                ("Range from 1 (uniform contact along the facewidth)  to circa 2,5 (one edge "
                 "contact)"),
                ("This factor depends on facewidth ratio         , transmission scheme and teeth "
                 "surface hardness"),
                "ψ",
                "d1",
                "Note - ",
                "any input of above mentioned parameters results in immediate changing          .",
                "K",
                "Hβ",
                ("As far as           is input directly, it will not change itself after changing "
                 "other inputs, "),
                "K",
                "Hβ",
                ("unless changing the number of transmission scheme (it clears direct input        "
                 "  )."),
                "K",
                "Hβ"};
    case Which::Help4:
        // A line of values is a single run, with the blanks between its numbers doing the work of
        // columns. Changing their count changes the text and moves the numbers as well.
        return {// The table of KA values.
                "APPROXIMATE VALUES OF A FACTOR KA", "WITH RESPECT TO EXTERNAL DYNAMIC LOADS",
                "Gearbox", "Loading", "by a Prime Mover", "Gearbox Loading by a Driven Machine",
                "Uniform", "Moderate", "Shock", "Medium", "Shock", "Heavy", "Shock", "Uniform",
                "Moderate", "Shock", "Medium", "Shock", "Heavy", "Shock",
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
    case Which::Moduly: // test_moduly holds the module table's texts
        break;
    }
    // Reached for the module window, which gets no expectation here.
    return {};
}

// The table of KA values: the line under its band over the value columns (the top of the row
// of heads), the line under that row, the column of the row heads and the table's right edge.
constexpr int KaBand = 72;
// Together with KaBand this bounds the row of heads: a run belongs to it when its box lies within
// y 72 to 104, both ends included. That tells a column head such as "Uniform" from the row head of
// the same text further down.
constexpr int KaHeads = 104;
// The test against this edge is strict, so a run must start right of x 110 to count as a head over
// a value column.
constexpr int KaCorner = 110;
constexpr int KaRight = 362;

// The lines nearest above and below a label that cross its horizontal extent: the row of a
// table it stands in.
std::pair<int, int> RowOf(const PageRun &run) {
    // Both start values lie outside the window, so a side without a line stays recognisable: the
    // caller rejects an upper edge below 0 and a lower edge that is not less than the window's
    // height.
    int above = -1;
    int below = 10000;
    for (const QRect &line : Lines(Which::Help4)) {
        // Anything more than 2 pixels high is a vertical line and bounds no row. A horizontal line
        // that lies wholly left or right of the label is passed over too, so lines of a table
        // beside it do not cut its row.
        if (line.height() > 2 || line.right() < run.box.left() || line.left() > run.box.right()) {
            continue;
        }
        // Of several lines above, the lowest wins, and of several below, the highest. For a box
        // with its top at 80, lines ending at 40 and 72 give 72. A line that runs through the
        // inside of the box counts for neither side.
        if (line.bottom() <= run.box.top()) {
            above = std::max(above, line.bottom());
        } else if (line.top() >= run.box.bottom()) {
            below = std::min(below, line.top());
        }
    }
    return {above, below};
}

// The column of the KA table a point lies in, counting the vertical lines left of it at its
// height: 0 is the column of the row heads, 1 to 4 the value columns.
int KaColumn(int x, int y) {
    // Holds the x of the vertical lines that cross height y. A line drawn in several pieces, or
    // reported twice, at the same x is entered once; otherwise it would shift the column number.
    QList<int> verticals;
    for (const QRect &edge : Lines(Which::Help4)) {
        if (edge.width() <= 2 && edge.height() > 2 && edge.top() <= y && edge.bottom() >= y &&
            !verticals.contains(edge.left())) {
            verticals << edge.left();
        }
    }
    // The table's left edge is itself one of the lines counted, hence the 1 taken off. At x 118
    // the left edge and the line at 110 lie to the left, so 2 - 1 gives column 1. With no line to
    // the left the result is -1. A point exactly on a line still belongs to the column before it.
    return static_cast<int>(
               std::count_if(verticals.begin(), verticals.end(), [&](int v) { return v < x; })) -
           1;
}

// The framed table (its outer frame) that holds a run.
QRect TableOf(const PageRun &run) {
    // A run outside such frames gives a null rectangle, which the caller must test for before
    // using it.
    for (const PageFrame &frame : Layout(Which::Help4).Frames()) {
        // The line width of 2 picks out the outer frame; frames of another width are skipped even
        // if they hold the run.
        if (frame.lineWidth == 2 && frame.rect.contains(run.box)) {
            return frame.rect;
        }
    }
    return {};
}

} // namespace

// QtTest runs the private slots as tests and takes the rows of each from the slot of the same name
// ending in _data. The names given to addColumn() must match the variables named in QFETCH, and so
// must the types; a mismatch shows up only when the test runs.
class TestHelp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, and cleanupTestCase() once after the last, so the windows
    // are not built anew for each row.
    void initTestCase() { StartProgram(); }
    void cleanupTestCase() { DestroyWindows(); }

    // There is no slot called "windows": the suffix keeps QtTest from running this as a test, and
    // the data slots of two tests call it to get one row per help window.
    void windows_data() { AddWindowRows({Which::Help1, Which::Help3, Which::Help4}); }

    void each_window_is_a_fixed_dialog_at_its_place_data() {
        QTest::addColumn<Which>("which");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("place");
        // The size is that of the client area, without the title bar and border that the window
        // system adds.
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
        // Equal limits are what makes the dialog fixed: the user cannot resize it, and the
        // absolute positions of the texts stay valid.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->pos(), place);
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
        // The page must have the same colour as a button's face. Later tests take this palette
        // colour as the background when they look for ink.
        QCOMPARE(window->palette().color(QPalette::Window),
                 window->palette().color(QPalette::Button));
        // The text is black: its ink is grey of the face's blend with black, down to black.
        const QImage image = window->Page()->grab().toImage();
        // Starts at white and sinks to the darkest pixel found in the boxes of the runs. Equal
        // red, green and blue at every pixel there rules out coloured text as well as the colour
        // fringes of subpixel smoothing.
        int darkest = 255;
        for (const PageRun &run : Layout(which).Runs()) {
            for (int y = run.box.top(); y <= run.box.bottom(); ++y) {
                for (int x = run.box.left(); x <= run.box.right(); ++x) {
                    // The coordinates of the layout serve directly as pixel positions in the
                    // image, which holds at a device pixel ratio of 1.
                    const QColor pixel = image.pixelColor(x, y);
                    QVERIFY(pixel.red() == pixel.green() && pixel.green() == pixel.blue());
                    darkest = std::min(darkest, pixel.red());
                }
            }
        }
        // Smoothed edges alone would leave greys. A value of 0 shows that somewhere a stroke
        // covers a pixel fully with black.
        QCOMPARE(darkest, 0);
        // QFontInfo tells which font was really found, whereas the QFont holds what was asked for.
        // A silent substitution would change the text widths that the position tests rely on.
        const QFontInfo face(window->font());
        QCOMPARE(face.pixelSize(), 11);
        QVERIFY2(face.family() == "Liberation Sans" || face.family() == "DejaVu Sans",
                 qPrintable(face.family()));
    }

    // Each window is opened twice, once for each way of closing it.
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
    // The click on the button does not return while the dialog is up, so whatever is to happen to
    // the open window must be queued before the click. The results are kept in local variables and
    // checked afterwards, since a QVERIFY inside the lambda would leave the lambda and not the
    // test.
    void help_button_opens_its_window_modally_and_only_esc_or_the_close_box_ends_it() {
        QFETCH(Which, which);
        QFETCH(bool, byCloseBox);
        StaticWindow *window = Window(which);
        QCOMPARE(HelpButton(which)->text(), QStringLiteral("Help"));
        // Taken before the click and compared at the end: reading the help must change nothing in
        // the main window.
        const QStringList before = MainWindowState();

        bool wasModal = false;
        QStringList closedBy;
        // A zero timer fires as soon as events are processed again, which happens inside the
        // dialog's own event loop. Capturing by reference works because this function is still on
        // the stack, held up in the click.
        QTimer::singleShot(0, window, [&] {
            wasModal = QApplication::activeModalWidget() == window && window->isVisible();
            // Keys that often act on a dialog: Return, Enter and Space may press a button, F1 asks
            // for help and Tab moves the focus. None of them may close this one.
            for (Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_F1,
                                Qt::Key_Tab}) {
                QTest::keyClick(window, key);
                if (!window->isVisible()) {
                    // Once the window is hidden, the keys after it are noted too, so the first
                    // entry names the key that closed it. The codes are hexadecimal: Key_A appears
                    // as "41".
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
        // A local object, so that its destruction cancels the timeout when the window closes in
        // time and the test ends.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, window, [&] {
            stillOpen = true;
            // Ends the modal loop, so the click returns and the test can report the failure
            // through stillOpen.
            window->reject();
        });
        // Must be running before the click, for the same reason as the zero timer above.
        guard.start(3000);

        // Blocks until the dialog ends; both timers do their work during this call.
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
        for (const PageRun &run : Layout(which).Runs()) {
            present << run.text;
        }
        QStringList expected = ExpectedTexts(which);
        // Sorting makes this a comparison of texts with their counts. A missing, additional or
        // doubled run fails, while a mere change of the painting order does not.
        present.sort();
        expected.sort();
        QCOMPARE(present, expected);
    }

    void only_the_said_texts_are_bold_data() {
        QTest::addColumn<Which>("which");
        QTest::addColumn<QStringList>("bold");
        // Of the formulas, just the two multiplication dots that are runs of their own are bold.
        // The dot inside "2·sin δ" belongs to a longer run and is not.
        QTest::newRow("Help_1") << Which::Help1 << QStringList{"·", "·"};
        QTest::newRow("Help_3") << Which::Help3
                                << QStringList{"-  Face Load Distribution Factor (surface)",
                                               "Note - "};
        // An empty list is a real expectation: a single bold run in this window fails the test.
        QTest::newRow("Help_4") << Which::Help4 << QStringList{};
    }
    void only_the_said_texts_are_bold() {
        QFETCH(Which, which);
        QFETCH(QStringList, bold);
        QStringList present;
        for (const PageRun &run : Layout(which).Runs()) {
            if (run.bold) {
                present << run.text;
            }
        }
        present.sort();
        bold.sort();
        QCOMPARE(present, bold);
    }

    void symbols_sit_in_the_gaps_their_lines_leave_data() {
        QTest::addColumn<Which>("which");
        QTest::addColumn<QString>("line");
        // The symbol's pieces are listed from left to right, the subscript last.
        QTest::addColumn<QStringList>("symbol");
        const QStringList psiM{"ψ", "m"};
        const QStringList kHbeta{"K", "Hβ"};
        // One piece instead of two: the main letter "m" is part of the line itself, and the gap
        // takes the subscript alone.
        QTest::newRow("m_n") << Which::Help1 << "m   - normal module [mm]" << QStringList{"n"};
        QTest::newRow("R_e") << Which::Help1 << "R   - outside cone distance [mm]"
                             << QStringList{"e"};
        QTest::newRow("cylindrical psi_m") << Which::Help1
                                           << ("Facewidth ratio         is most often between "
                                               "10···25, exceptionally between 5···35.")
                                           << psiM;
        QTest::newRow("bevel psi_m")
            << Which::Help1
            << "Facewidth ratio         is most often between 7···12, exceptionally between 5···16"
            << psiM;
        // This line also ends in blanks, but that run is shorter than the gap and so is not
        // mistaken for it.
        QTest::newRow("psi_L")
            << Which::Help1
            << "(it depends on used manufacturing). Next facewidth type        is a criterion,  "
            << QStringList{"ψ", "L"};
        QTest::newRow("psi_d1") << Which::Help3
                                << ("This factor depends on facewidth ratio         , transmission "
                                    "scheme and teeth surface hardness")
                                << QStringList{"ψ", "d1"};
        QTest::newRow("note changing")
            << Which::Help3
            << "any input of above mentioned parameters results in immediate changing          ."
            << kHbeta;
        QTest::newRow("note direct") << Which::Help3
                                     << ("As far as           is input directly, it will not "
                                         "change itself after changing other inputs, ")
                                     << kHbeta;
        // The gap straddles the two literals; the blanks on both sides of the break add up to it.
        QTest::newRow("note scheme")
            << Which::Help3
            << ("unless changing the number of transmission scheme (it clears direct input       "
                "   ).")
            << kHbeta;
    }
    void symbols_sit_in_the_gaps_their_lines_leave() {
        QFETCH(Which, which);
        QFETCH(QString, line);
        QFETCH(QStringList, symbol);
        const QList<PageRun> lines = RunsWithText(which, line);
        // The gap is measured from this one run, so the line must occur exactly once in its
        // window.
        QCOMPARE(lines.size(), 1);
        const PageRun &text = lines.first();

        // The gap is the line's longest run of blanks.
        qsizetype start = 0;
        qsizetype length = 0;
        static const QRegularExpression blanks(QStringLiteral(" +"));
        for (const QRegularExpressionMatch &match : blanks.globalMatch(line)) {
            // With equal lengths the first run stays. In "m   - normal module [mm]" the runs have
            // 3, 1, 1 and 1 blanks, which gives start 1 and length 3.
            if (match.capturedLength() > length) {
                start = match.capturedStart();
                length = match.capturedLength();
            }
        }
        // The run's own font is used, as bold or smaller text has other widths than the window's
        // font.
        const QFontMetrics metrics(text.Font());
        // The width of the text before the blanks gives the left end of the gap, and the width
        // including them the right end. For "m   - ..." these are the widths of "m" and of "m"
        // with three blanks.
        const int gapLeft = text.box.left() + metrics.horizontalAdvance(line.left(start));
        const int gapRight = text.box.left() + metrics.horizontalAdvance(line.left(start + length));

        QList<PageRun> pieces;
        for (const PageRun &run : Layout(which).Runs()) {
            // A piece must fit wholly between the ends of the gap and share some height with the
            // line. The second condition keeps out runs of other lines that happen to stand at the
            // same x.
            if (run.text != line && run.box.left() >= gapLeft && run.box.right() <= gapRight &&
                run.box.intersects(text.box)) {
                pieces << run;
            }
        }
        // The layout may list the pieces in another order than they are read in, and the last one
        // is taken as the subscript below.
        std::sort(pieces.begin(), pieces.end(),
                  [](const PageRun &a, const PageRun &b) { return a.box.left() < b.box.left(); });
        QStringList found;
        for (const PageRun &piece : pieces) {
            found << piece.text;
        }
        // Also guards the next step: the expected symbol has at least one piece, so an empty
        // result stops the test here, before last() is called.
        QCOMPARE(found, symbol);

        // The main letter stands on the line; the subscript is smaller and set lower.
        const PageRun &subscript = pieces.last();
        // With a single piece the main letter is in the line itself, so the line stands in for it
        // in the size and baseline comparisons.
        const PageRun &letter = pieces.size() > 1 ? pieces.first() : text;
        QCOMPARE(letter.baseline, text.baseline);
        QVERIFY(subscript.pixelSize < letter.pixelSize);
        // y grows downwards, so the greater baseline is the lower one.
        QVERIFY(subscript.baseline > letter.baseline);
        // Each baseline is where its font puts it in the line box.
        for (const PageRun &run : {text, letter, subscript}) {
            // For a box with its top at 50 and a font with an ascent of 10, the baseline must be
            // 60. This ties the reported baseline to the box that the other tests measure by.
            QCOMPARE(run.baseline, run.box.top() + QFontMetrics(run.Font()).ascent());
        }
    }

    void formulas_of_help_1_are_drawn_with_fraction_bars_and_greek_letters() {
        // Five fractions: b/mn; b/d1 and cos β/z1; b/Re and 2·sin δ1/z1.
        const QImage image = Windows().Help_1->Page()->grab().toImage();
        int bars = 0;
        for (const QRect &r : Layout(Which::Help1).Bars()) {
            QCOMPARE(r.height(), 2);
            ++bars;
            // Reads the picture as well as the layout: the middle of the bar is black, and the
            // pixel row just above it already shows the background, so the bar is not drawn
            // thicker than reported.
            QCOMPARE(image.pixelColor(r.center()), QColor(Qt::black));
            QCOMPARE(image.pixelColor(r.center().x(), r.top() - 1),
                     Windows().Help_1->palette().color(QPalette::Window));
            // A numerator over the bar and a denominator under it, both within its length.
            bool over = false;
            bool under = false;
            for (const PageRun &run : Layout(Which::Help1).Runs()) {
                for (const PageWord &word : Words(run)) {
                    // Words are used rather than runs, and their ink rather than their box, so
                    // blanks around a letter do not count. One word on either side is enough; both
                    // flags keep their value once set.
                    if (word.ink.left() >= r.left() && word.ink.right() <= r.right()) {
                        over = over || word.ink.bottom() < r.top();
                        under = under || word.ink.top() > r.bottom();
                    }
                }
            }
            QVERIFY(over && under);
        }
        // Without this count, a window with no bars would pass, as the loop above would have
        // nothing to check.
        QCOMPARE(bars, 5);
        // The formulas are made of bars and runs only.
        QVERIFY(Layout(Which::Help1).Frames().isEmpty());
        // The Greek letters are drawn from Unicode, and the face has them.
        const QFontMetrics metrics(Windows().Help_1->font());
        // The letters psi, beta and delta by their code points. The check is against the window's
        // own font, so a glyph borrowed from a fallback font does not satisfy it.
        for (QChar greek : {QChar(0x3C8), QChar(0x3B2), QChar(0x3B4)}) {
            QVERIFY(metrics.inFont(greek));
        }
    }

    void frames_and_bars_never_cover_a_letter_and_no_two_texts_overlap_data() { windows_data(); }
    void frames_and_bars_never_cover_a_letter_and_no_two_texts_overlap() {
        QFETCH(Which, which);
        const QWidget *window = Window(which);
        // The comparison goes word by word because the boxes of whole runs do overlap by design: a
        // symbol stands in the blank gap of its line, inside that line's box.
        QList<PageWord> words;
        for (const PageRun &run : Layout(which).Runs()) {
            words << Words(run);
        }
        const QList<QRect> lines = Lines(which);
        for (int i = 0; i < words.size(); ++i) {
            // Ink beyond the edge of the window would be cut off. The word is passed as the
            // message, so a failure names the text concerned.
            QVERIFY2(window->rect().contains(words[i].ink), qPrintable(words[i].text));
            for (const QRect &line : lines) {
                QVERIFY2(!words[i].ink.intersects(line), qPrintable(words[i].text));
            }
            // Starting after i takes each pair once and never compares a word with itself.
            for (int j = i + 1; j < words.size(); ++j) {
                QVERIFY2(!words[i].ink.intersects(words[j].ink),
                         qPrintable(words[i].text + " / " + words[j].text));
            }
        }
    }

    // A line of values is one run whose words stand at the columns; the heads of the three shock
    // columns are a head a column, each of its two lines a run of its own.
    void values_and_heads_of_the_ka_table_stand_in_their_columns_data() {
        QTest::addColumn<QStringList>("texts");
        // The column expected for each word, in the order in which the words are found; the
        // numbers are those that KaColumn() gives.
        QTest::addColumn<QList<int>>("columns");
        const QList<int> values{1, 2, 3, 4};
        QTest::newRow("Uniform")
            << QStringList{"1,0                 1,25              1,5                1,75"}
            << values;
        QTest::newRow("Moderate")
            << QStringList{"1,1                 1,35              1,6                1,85"}
            << values;
        QTest::newRow("Medium")
            << QStringList{"1,25               1,5                1,75              2,0"} << values;
        QTest::newRow("Heavy")
            << QStringList{"1,5                 1,75              2,0                2,25"}
            << values;
        // The first value column is left out, as its head "Uniform" is a single line with a test
        // of its own.
        QTest::newRow("heads") << QStringList{"Moderate", "Medium", "Heavy"} << QList<int>{2, 3, 4};
        // The same text three times asks for three different runs. The order of the layout decides
        // which is found first, so the expected columns 2, 3 and 4 also fix that order.
        QTest::newRow("heads 2") << QStringList{"Shock", "Shock", "Shock"} << QList<int>{2, 3, 4};
    }
    void values_and_heads_of_the_ka_table_stand_in_their_columns() {
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, columns);
        // The runs of the texts in the table of KA values, in its row of heads where they are
        // heads; each run once.
        QList<PageRun> found;
        for (const QString &text : texts) {
            for (const PageRun &run : RunsWithText(Which::Help4, text)) {
                // The strip over the value columns: between the two horizontal lines, right of the
                // row heads and left of the table's edge. It leaves out the "Shock" and "Moderate"
                // labels elsewhere in the window.
                const bool inHeads = run.box.top() >= KaBand && run.box.bottom() <= KaHeads &&
                                     run.box.left() > KaCorner && run.box.right() < KaRight;
                // Runs are told apart by their index, since their texts are equal. For "Shock"
                // three times, the second search passes over the run already taken and goes on to
                // the next one.
                const bool taken =
                    std::any_of(found.begin(), found.end(),
                                [&run](const PageRun &r) { return r.index == run.index; });
                // A row with a single text is a line of values, and it is taken wherever it
                // stands; the strip matters for the heads alone.
                if ((texts.size() == 1 || inHeads) && !taken) {
                    found << run;
                    break;
                }
            }
        }
        // A text that was not found leaves the list short, and the test ends here instead of
        // comparing the wrong words.
        QCOMPARE(found.size(), texts.size());
        QList<int> wordColumns;
        const QImage image = Windows().Help_4->Page()->grab().toImage();
        const QColor face = Windows().Help_4->palette().color(QPalette::Window);
        for (const PageRun &run : found) {
            for (const PageWord &word : Words(run)) {
                // The left edge of the ink decides the column, at the middle height of the word. A
                // result outside 1 to 4 is clamped for the lookup of the start position, so at()
                // stays within the array; the number itself is kept unclamped for the final
                // comparison. Column 3 gives index 2, a start at x 249.
                const int column = KaColumn(word.ink.left(), word.ink.center().y());
                wordColumns << column;
                // Each word starts at its column: as far right of the column's left line as the
                // first value column starts right of its own (x 118 after the line at x 110).
                const int start = std::array{118, 187, 249, 312}.at(std::clamp(column, 1, 4) - 1);
                // Word positions can be fractional, as they come from text widths; the nearest
                // pixel is compared.
                QCOMPARE(qRound(word.x), start);
                // Its ink begins there in the picture, give or take the letter's side bearing.
                int inkLeft = -1;
                // The scan begins 4 pixels before the column so that ink starting too early is
                // noticed. For the start at 118 it covers 114 to 122, and 118 to 120 are accepted.
                // The first column of pixels with ink ends both loops; if none is found, -1
                // remains and fails.
                for (int x = start - 4; x <= start + 4 && inkLeft < 0; ++x) {
                    for (int y = word.ink.top(); y <= word.ink.bottom(); ++y) {
                        if (image.pixelColor(x, y) != face) {
                            inkLeft = x;
                            break;
                        }
                    }
                }
                QVERIFY2(inkLeft >= start && inkLeft <= start + 2,
                         qPrintable(word.text + " " + QString::number(inkLeft)));
            }
        }
        QCOMPARE(wordColumns, columns);
    }

    // "Uniform" occurs four times in the window, twice in this table alone. The bounds of the
    // strip of heads must leave exactly one of them.
    void the_uniform_head_of_the_ka_table_stands_over_the_first_value_column() {
        QList<PageRun> uniform;
        for (const PageRun &run : RunsWithText(Which::Help4, QStringLiteral("Uniform"))) {
            if (run.box.top() >= KaBand && run.box.bottom() <= KaHeads &&
                run.box.left() > KaCorner && run.box.right() < KaRight) {
                uniform << run;
            }
        }
        QCOMPARE(uniform.size(), 1);
        QCOMPARE(KaColumn(uniform.first().box.left(), uniform.first().box.center().y()), 1);
        QCOMPARE(uniform.first().box.left(), 118);
    }

    void each_row_of_the_tables_holds_its_head_and_its_lines_data() {
        // Both lists run from top to bottom. The first entry of "lines" locates the row, so it
        // must be a text that occurs once in the window.
        QTest::addColumn<QStringList>("head");
        QTest::addColumn<QStringList>("lines");
        const QStringList moderate{"Moderate", "Shock"};
        const QStringList medium{"Medium", "Shock"};
        const QStringList heavy{"Heavy", "Shock"};
        const QStringList uniform{"Uniform"};
        QTest::newRow("KA uniform") << uniform
                                    << QStringList{("1,0                 1,25              1,5    "
                                                    "            1,75")};
        QTest::newRow("KA moderate") << moderate
                                     << QStringList{("1,1                 1,35              1,6   "
                                                     "             1,85")};
        QTest::newRow("KA medium") << medium
                                   << QStringList{("1,25               1,5                1,75    "
                                                   "          2,0")};
        QTest::newRow("KA heavy") << heavy
                                  << QStringList{("1,5                 1,75              2,0      "
                                                  "          2,25")};
        // Heading rows are tested like the others: the two-line head stands left and the title of
        // the column right.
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
        // Here the head is one run, unlike "Heavy" and "Shock" in the other two tables.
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
    // The row is found from its first line of text and then collected anew from all runs of the
    // window. A line that strayed into a neighbouring row is therefore missed in one row and
    // surplus in the other.
    void each_row_of_the_tables_holds_its_head_and_its_lines() {
        QFETCH(QStringList, head);
        QFETCH(QStringList, lines);
        const QList<PageRun> first = RunsWithText(Which::Help4, lines.first());
        QCOMPARE(first.size(), 1);
        const std::pair<int, int> row = RowOf(first.first());
        // Rejects the start values that RowOf() leaves when a line is missing on one side; without
        // this the row would reach to the edge of the window and beyond.
        QVERIFY(row.first >= 0 && row.second < Windows().Help_4->height());

        // Everything of the same table between the row's lines: the heads left of the first line
        // of text, the lines from it to the right.
        const QRect table = TableOf(first.first());
        QVERIFY(!table.isEmpty());
        QList<PageRun> heads;
        QList<PageRun> texts;
        for (const PageRun &run : Layout(Which::Help4).Runs()) {
            // The middle of the box decides, so a box whose edge touches or slightly passes a line
            // still counts for the row it stands in.
            const int middle = run.box.center().y();
            if (middle <= row.first || middle >= row.second || !table.contains(run.box)) {
                continue;
            }
            (run.box.left() < first.first().box.left() ? heads : texts) << run;
        }
        // The lists are compared in reading order, which the layout need not follow. Runs with the
        // same top would have no defined order, so this relies on the lines of a cell standing one
        // below the other.
        const auto byY = [](const PageRun &a, const PageRun &b) {
            return a.box.top() < b.box.top();
        };
        std::sort(heads.begin(), heads.end(), byY);
        std::sort(texts.begin(), texts.end(), byY);
        QStringList headTexts;
        for (const PageRun &run : heads) {
            headTexts << run.text;
        }
        QStringList lineTexts;
        for (const PageRun &run : texts) {
            lineTexts << run.text;
        }
        QCOMPARE(headTexts, head);
        QCOMPARE(lineTexts, lines);
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the moc output must be included after
// it; without that the slots have no meta-object code and the program does not link.
GEARMOD_TEST_MAIN(TestHelp)
#include "test_help.moc"
