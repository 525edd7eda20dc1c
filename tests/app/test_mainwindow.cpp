/*
 * Checks the main window as the running program shows it: start texts, size, tab order, result
 * labels, blinking of the cone ratio, opening of the secondary windows and the end of the program.
 * One set of windows and one design state are created before the first test and shared by all of
 * them, so tests that change the state or open the module table put things back for the next. The
 * usual path is to write into State().Design, call ShowResults() or a timer tick, and read the
 * label that results. Windows opened with exec() are observed through a ModalCatcher, which has to
 * exist before the click, and the two tests of the program's end run the event loop themselves.
 */
#include "MainControls.h"
#include "MainWindowSeam.h"
#include "ModalCatcher.h"
#include "TestMain.h"

#include "TestProgram.h"
#include "app/drawing/SvgPicture.h"
#include "app/pages/Moduly.h"
#include "app/window/Navrh.h"
#include "engine/FloatOps.h"
#include "engine/Global.h"
#include "engine/Inputs.h"
#include "engine/NumberText.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <limits>

using namespace gearmod;

namespace {

// Takes any object, so that fields and labels can stand in one list. A null pointer fails both
// casts and yields the marker too, so a misspelt control name ends in a failed comparison and not
// in a crash here.
QString TextOf(const QObject *control) {
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        return label->text();
    }
    if (const auto *field = qobject_cast<const QLineEdit *>(control)) {
        return field->text();
    }
    return QStringLiteral("<no text>");
}

// Searches all descendants of the main window by object name and returns null when none has it;
// callers that use the result directly rely on the name being right.
QWidget *Control(const QString &name) {
    return Windows().Form1->findChild<QWidget *>(name);
}

// The colour is read from the palette, not from the screen, so it can be asked for while Label46
// is hidden, as it is at the start.
QColor RatioColour() {
    return MainLabel(46)->palette().color(QPalette::WindowText);
}

// The warning's red on the light face: pure red made darker until it reads as text (4.75:1).
const QColor Red(0xd5, 0, 0);
const QColor Black(0, 0, 0);

// Records, for every paint of the watched controls, which one was painted and what all of them
// read at that moment.
struct PaintLog : QObject {
    // Runs parallel to snapshots: entry k of both lists belongs to the same paint.
    QStringList names;
    QList<QStringList> snapshots;
    // The order in which controls are added here is the order of the texts within each snapshot.
    // The controls belong to the main window, not to the log.
    QList<QWidget *> watched;

    // Runs before the control handles the event, so the texts are those it is about to paint.
    // Paints of one control directly after each other count once, while A, B, A gives three
    // entries.
    bool eventFilter(QObject *object, QEvent *event) override {
        if (event->type() == QEvent::Paint &&
            (names.isEmpty() || names.last() != object->objectName())) {
            names.append(object->objectName());
            QStringList texts;
            for (const QWidget *w : watched) {
                texts.append(TextOf(w));
            }
            snapshots.append(texts);
        }
        // The event is only observed: returning true would swallow it and leave the control
        // unpainted.
        return false;
    }
};

} // namespace

using Setter = std::function<void()>;
// Test data columns are stored by meta type, so both types must be declared, at global scope,
// before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(Setter)
Q_DECLARE_METATYPE(FloatFault)

class MainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test runs the slots in the order of their declaration, and the first two need the start
    // texts before any other test has called ShowResults().
    void the_program_starts_with_the_default_texts_and_the_focus_in_Edit1();
    void the_fixed_start_texts_are_what_the_default_state_shows();
    void the_window_is_centred_at_694_by_496_and_grows_no_larger_than_694_by_500();
    void the_tab_order_follows_the_input_rows();
    void results_are_shown_in_fixed_point_data();
    void results_are_shown_in_fixed_point();
    void each_result_is_painted_before_the_next_is_written();
    void the_cone_ratio_blinks_only_outside_its_range_data();
    void the_cone_ratio_blinks_only_outside_its_range();
    void the_timer_drives_the_blinking();
    void help_and_choose_buttons_open_their_window_modally_data();
    void help_and_choose_buttons_open_their_window_modally();
    void the_module_table_opens_without_blocking();
    void a_floating_point_error_is_shown_in_the_application_box_data();
    void a_floating_point_error_is_shown_in_the_application_box();
    void end_stops_the_program_while_the_module_table_is_open();
    void closing_the_main_window_stops_the_program();
    void each_result_row_stands_on_one_baseline_with_room_after_its_subscript_data();
    void each_result_row_stands_on_one_baseline_with_room_after_its_subscript();
};

void MainWindow::initTestCase() {
    InitDesignState(State().Design);
    CreateWindows();
    // As the program shows it: the window icon comes once the window has painted.
    QVERIFY(QApplication::windowIcon().isNull());
    ShowMainWindow();
    QVERIFY(QApplication::windowIcon().isNull());
    // The two checks before this one run without waiting; this one processes events until the
    // first paint has brought the icon, or fails at the timeout.
    QTRY_VERIFY(!QApplication::windowIcon().isNull());
    QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(16, 16)));
    // The window must be active as well as visible, since QApplication::focusWidget() reports the
    // expected field only in an active window.
    Windows().Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(Windows().Form1));
    QVERIFY(QTest::qWaitForWindowActive(Windows().Form1));
}

void MainWindow::cleanupTestCase() {
    DestroyWindows();
}

void MainWindow::the_program_starts_with_the_default_texts_and_the_focus_in_Edit1() {
    QCOMPARE(QApplication::focusWidget(), MainEdit(1));
    // The design state keeps its own number of the active field, which has to agree with the real
    // focus: 1 for Edit1.
    QCOMPARE(State().Design.ActiveField, uint16_t{1});
    QVERIFY(Windows().Form1->windowTitle().startsWith(
        QStringLiteral("Preliminary Estimation of the Module  -  ")));

    const QStringList texts = {
        QStringLiteral("20"),    QStringLiteral("40"),  QStringLiteral("0"),
        QStringLiteral("500"),   QStringLiteral("15"),  QStringLiteral("3"),
        QStringLiteral("1.117"), QStringLiteral("1.5"), QStringLiteral("400"),
        QStringLiteral("700"),   QStringLiteral("200")};
    // Ensures that there is one text for each field before the loop indexes the list; a field
    // added without its text stops here.
    QCOMPARE(texts.size(), static_cast<qsizetype>(FieldCount));
    for (int n = 1; n <= static_cast<int>(FieldCount); ++n) {
        QCOMPARE(MainEdits()[static_cast<std::size_t>(n - 1)]->text(), texts[n - 1]);
    }
    QCOMPARE(MainLabel(6)->text(), QStringLiteral("4.079"));
    QCOMPARE(MainLabel(10)->text(), QStringLiteral("6.730"));
    QCOMPARE(MainLabel(14)->text(), QStringLiteral("6.730"));
    QCOMPARE(MainLabel(47)->text(), QStringLiteral("101.0"));

    QVERIFY(MainRadio(1)->isChecked());
    QVERIFY(MainRadio(3)->isChecked());
    QVERIFY(MainRadio(6)->isChecked());
    // isVisible() is false also for a control within a hidden parent, so a control may stand in
    // this list through its panel alone.
    for (const char *name :
         {"Panel1", "Panel4", "Label22", "Label46", "Image3", "Image4", "Image5", "Image6",
          "Image9", "Image10", "Image11", "Image12", "Image14", "Image15"}) {
        QVERIFY2(!Control(QLatin1String(name))->isVisible(), name);
    }
    for (const char *name : {"Image1", "Image2", "Image7", "Image8", "Image13", "Panel2", "Panel3",
                             "Label12", "Label14", "Label45", "Label47"}) {
        QVERIFY2(Control(QLatin1String(name))->isVisible(), name);
    }
    // Covers all fifteen pictures, including those that are hidden at the start.
    for (int n = 1; n <= 15; ++n) {
        QVERIFY2(MainImage(n)->IsValid(), qPrintable(MainImage(n)->objectName()));
    }
    QVERIFY(MainTimer()->isActive());
    // The limits of 2000 ms in the_timer_drives_the_blinking rest on this interval: each leaves
    // room for two ticks.
    QCOMPARE(MainTimer()->interval(), 900);
}

// FormCreate writes fixed texts instead of recalculating; they must agree with the engine's
// results for the default inputs, or the first view would show numbers the state does not hold.
void MainWindow::the_fixed_start_texts_are_what_the_default_state_shows() {
    // The numbers are the width and the decimals: a minimum of five characters, three of them
    // after the point.
    QCOMPARE(MainLabel(6)->text().toStdString(), FormatFixed(State().Design.mn_bend, 5, 3));
    QCOMPARE(MainLabel(10)->text().toStdString(), FormatFixed(State().Design.mn_cont, 5, 3));
    QCOMPARE(MainLabel(14)->text().toStdString(), FormatFixed(State().Design.mn, 5, 3));
    QCOMPARE(MainLabel(47)->text().toStdString(), FormatFixed(State().Design.b, 5, 1));
    // Scheme and KHbeta stand in input fields, yet ShowResults() writes them as it does the
    // results, so they are compared here too.
    QCOMPARE(MainEdit(6)->text().toStdString(), FormatInteger(State().Design.Scheme));
    QCOMPARE(MainEdit(7)->text().toStdString(), FormatFixed(State().Design.KHbeta, 5, 3));
}

void MainWindow::the_window_is_centred_at_694_by_496_and_grows_no_larger_than_694_by_500() {
    QCOMPARE(Windows().Form1->frameGeometry().size(), QSize(694, 496));
    const QRect screen = Windows().Form1->screen()->availableGeometry();
    // One pixel of difference is allowed because the centre of a rectangle is rounded to whole
    // pixels.
    QVERIFY(std::abs(Windows().Form1->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(std::abs(Windows().Form1->frameGeometry().center().y() - screen.center().y()) <= 1);

    const Qt::WindowFlags flags = Windows().Form1->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);

    // resize() takes the size without the frame, so size() is what must be saved to get back to
    // the outer 694 by 496 at the end.
    const QSize start = Windows().Form1->size();
    Windows().Form1->resize(2000, 2000);
    // The window may grow by four pixels in height and not at all in width. The window system may
    // apply a new size later, hence the waiting comparison.
    QTRY_COMPARE(Windows().Form1->frameGeometry().size(), QSize(694, 500));
    Windows().Form1->resize(300, 200); // no lower limit
    QTRY_COMPARE(Windows().Form1->size(), QSize(300, 200));
    Windows().Form1->resize(start);
    QTRY_COMPARE(Windows().Form1->frameGeometry().size(), QSize(694, 496));
}

void MainWindow::the_tab_order_follows_the_input_rows() {
    const QStringList expected = {
        "RadioButton1", "RadioButton2", "Edit1",        "Edit2",       "Edit3",   "Edit4",
        "Edit5",        "Edit6",        "Edit7",        "Edit8",       "Edit9",   "Edit10",
        "Edit11",       "Button2",      "Button3",      "Button4",     "Button5", "Button6",
        "Button7",      "RadioButton3", "RadioButton4", "Button1",     "Button8", "Button9",
        "Button10",     "RadioButton5", "RadioButton6", "RadioButton7"};
    // The focus chain also holds labels, panels and pictures; only the order of the controls
    // that take the focus counts.
    QStringList seen;
    QWidget *w = MainRadio(1);
    // The focus chain is a ring, so the walk ends when it is back at RadioButton1 or when all 28
    // names are found. The test stands at the end of the loop because the walk starts on the
    // control that also ends it. A control missing from the chain leaves the list short, and the
    // comparison fails.
    do {
        if (expected.contains(w->objectName()) && !seen.contains(w->objectName())) {
            seen.append(w->objectName());
        }
        w = w->nextInFocusChain();
    } while (w != MainRadio(1) && seen.size() < expected.size());
    QCOMPARE(seen, expected);
}

void MainWindow::results_are_shown_in_fixed_point_data() {
    // Each row carries a function, so that it can write a different member of the state. It runs
    // in the test itself, not while the table is built.
    QTest::addColumn<Setter>("set");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("module from bending")  << Setter([] { State().Design.mn_bend = 4.07872; }) << "Label6"  << "4.079";
    // The width of five is a minimum: "12.346" has six characters and is shown whole.
    QTest::newRow("module from contact")  << Setter([] { State().Design.mn_cont = 12.3456; }) << "Label10" << "12.346";
    QTest::newRow("governing module 10")  << Setter([] { State().Design.mn = 10; })           << "Label14" << "10.000";
    // Four characters are filled up to five with a leading space, which keeps the decimal points
    // of the face width aligned.
    QTest::newRow("face width 50")        << Setter([] { State().Design.b = 50; })            << "Label47" << " 50.0";
    QTest::newRow("face width 123.456")   << Setter([] { State().Design.b = 123.456; })       << "Label47" << "123.5";
    // Rounding carries over the point: 100.956 becomes 101.0 with one decimal.
    QTest::newRow("face width 100.956")   << Setter([] { State().Design.b = 100.956; })       << "Label47" << "101.0";
    QTest::newRow("cone ratio")           << Setter([] { State().Design.psi_L = 0.3501; })    << "Label46" << "0.350";
    QTest::newRow("scheme")               << Setter([] { State().Design.Scheme = 3; })        << "Edit6"   << "3";
    QTest::newRow("scheme 7")             << Setter([] { State().Design.Scheme = 7; })        << "Edit6"   << "7";
    QTest::newRow("KHbeta")               << Setter([] { State().Design.KHbeta = 1.2; })      << "Edit7"   << "1.200";
    // clang-format on
}

void MainWindow::results_are_shown_in_fixed_point() {
    QFETCH(Setter, set);
    QFETCH(QString, control);
    QFETCH(QString, text);
    // The whole state is copied, since the row's function may change any member.
    const DesignState saved = State().Design;
    set();
    Windows().Form1->ShowResults();
    const QString shown = TextOf(Control(control));
    // State and window are restored before the comparison, because a failed QCOMPARE leaves the
    // function at once and would hand the changed values to the next row.
    State().Design = saved;
    Windows().Form1->ShowResults();
    QCOMPARE(shown, text);
}

// Proves that ShowResults() repaints each control right after writing it, instead of writing all
// of them and leaving one paint at the end.
void MainWindow::each_result_is_painted_before_the_next_is_written() {
    const DesignState saved = State().Design;
    // Each value differs from the text shown before, so a snapshot tells for every control whether
    // it has been rewritten yet.
    State().Design.mn_bend = 1.5;
    State().Design.mn_cont = 2.5;
    State().Design.mn = 3.5;
    State().Design.Scheme = 6;
    State().Design.KHbeta = 1.75;
    State().Design.b = 77.7;
    // The order in which ShowResults() is expected to write, and the index shared by before, after
    // and the snapshots.
    const QStringList order = {"Label6", "Label10", "Label14", "Edit6", "Edit7", "Label47"};
    const QStringList before = {"4.079", "6.730", "6.730", "3", "1.117", "101.0"};
    const QStringList after = {"1.500", "2.500", "3.500", "6", "1.750", " 77.7"};
    PaintLog log;
    for (const QString &name : order) {
        log.watched.append(Control(name));
        QCOMPARE(TextOf(log.watched.last()), before[log.watched.size() - 1]);
        log.watched.last()->installEventFilter(&log);
    }
    Windows().Form1->ShowResults();
    State().Design = saved;
    // The filters go before the second ShowResults(), or the paints that bring the old values back
    // would be logged as well.
    for (QWidget *w : log.watched) {
        w->removeEventFilter(&log);
    }
    Windows().Form1->ShowResults();

    // Comes before the loop because it also ensures that there are as many snapshots as names to
    // index.
    QCOMPARE(log.names, order);
    // For k = 1, the paint of Label10, the expected texts are 1.500, 2.500, 6.730, 3, 1.117 and
    // 101.0: two new ones, then four old ones.
    for (qsizetype k = 0; k < order.size(); ++k) {
        // When control k is painted it holds its new text and the ones after it still the old.
        QStringList expected = after.mid(0, k + 1) + before.mid(k + 1);
        QCOMPARE(log.snapshots[k], expected);
    }
}

void MainWindow::the_cone_ratio_blinks_only_outside_its_range_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("inside");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // clang-format off
    QTest::newRow("0.671 of the default bevel pair") << 0.671                      << false;
    // Zero counts as outside the range, which the test below uses to flip the blinking state.
    QTest::newRow("0 before any bevel pass")         << 0.0                        << false;
    // Both limits belong to the range; the nextafter rows step by the smallest possible amount
    // beyond them, so a tolerance in the check would fail here.
    QTest::newRow("0.25 exactly")                    << 0.25                       << true;
    QTest::newRow("0.3")                             << 0.3                        << true;
    QTest::newRow("the double nearest 0.35")         << 0.35                       << true;
    QTest::newRow("the next double above 0.35")      << std::nextafter(0.35, 1.0)  << false;
    QTest::newRow("the next double below 0.25")      << std::nextafter(0.25, 0.0)  << false;
    QTest::newRow("0.2499")                          << 0.2499                     << false;
    // Every ordered comparison with NaN is false, so it counts as outside only when the check asks
    // whether the ratio lies inside the limits.
    QTest::newRow("not a number")                    << nan                        << false;
    // clang-format on
}

void MainWindow::the_cone_ratio_blinks_only_outside_its_range() {
    QFETCH(double, ratio);
    QFETCH(bool, inside);
    // With the timer stopped, the calls below are the only ticks, and the state after each one can
    // be predicted.
    MainTimer()->stop();
    const double saved = State().Design.psi_L;
    State().Design.psi_L = ratio;

    QList<QColor> colours;
    QList<bool> states;
    // Both starting states are tried, with three ticks each, which gives six entries in each list.
    for (const bool start : {false, true}) {
        // Ticks with a ratio outside the range flip the state to where the round starts.
        State().Design.psi_L = 0;
        // A tick outside the range flips the state, so this takes one tick at most.
        while (MainWindowSeam::Blinking() != start) {
            MainWindowSeam::Timer1Timer();
        }
        State().Design.psi_L = ratio;
        for (int tick = 0; tick < 3; ++tick) {
            MainWindowSeam::Timer1Timer();
            colours.append(RatioColour());
            states.append(MainWindowSeam::Blinking());
        }
    }
    // The ratio and the timer are restored before the comparisons, which leave the function when
    // they fail.
    State().Design.psi_L = saved;
    MainWindowSeam::Timer1Timer();
    MainTimer()->start();

    if (inside) {
        // Inside the range a tick sets the colour to black and leaves the state alone: three times
        // false from the first round, three times true from the second.
        QCOMPARE(colours, QList<QColor>(6, Black));
        QCOMPARE(states, (QList<bool>{false, false, false, true, true, true}));
    } else {
        // Red goes with the state true. Starting at false the ticks give red, black, red; starting
        // at true they give black, red, black.
        QCOMPARE(colours, (QList<QColor>{Red, Black, Red, Black, Red, Black}));
        QCOMPARE(states, (QList<bool>{true, false, true, false, true, false}));
    }
}

void MainWindow::the_timer_drives_the_blinking() {
    const double saved = State().Design.psi_L;
    State().Design.psi_L = 0.671;
    const QColor first = RatioColour();
    // Waiting here also runs the event loop, without which the timer would never fire. One change
    // and one change back show that the blinking goes on by itself.
    QTRY_VERIFY_WITH_TIMEOUT(RatioColour() != first, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(RatioColour() == first, 2000);
    State().Design.psi_L = 0.3;
    QTRY_COMPARE_WITH_TIMEOUT(RatioColour(), Black, 2000);
    State().Design.psi_L = saved;
}

void MainWindow::help_and_choose_buttons_open_their_window_modally_data() {
    // The window is named by its class with the namespace, as the catcher reports it. Buttons 1, 6
    // and 7 lead to the same class.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    // clang-format off
    QTest::newRow("Choose of VHV")        << "Button1" << "gearmod::TMaterialova_tabulka";
    QTest::newRow("Help of psi_m")        << "Button2" << "gearmod::THelp_1";
    QTest::newRow("Choose of the scheme") << "Button3" << "gearmod::TPudorysne_schema";
    QTest::newRow("Help of KHbeta")       << "Button4" << "gearmod::THelp_3";
    QTest::newRow("Help of KA")           << "Button5" << "gearmod::THelp_4";
    QTest::newRow("Choose of SigmaFlim0") << "Button6" << "gearmod::TMaterialova_tabulka";
    QTest::newRow("Choose of SigmaHlim0") << "Button7" << "gearmod::TMaterialova_tabulka";
    // clang-format on
}

void MainWindow::help_and_choose_buttons_open_their_window_modally() {
    QFETCH(QString, button);
    QFETCH(QString, window);
    // Must be in place before the click, which blocks until the window has been closed.
    ModalCatcher catcher;
    qobject_cast<QPushButton *>(Control(button))->click();
    // click() returns only when the window is closed again: it was shown with exec().
    QCOMPARE(catcher.count(), 1);
    QCOMPARE(catcher.seen.first().className, window);
    // A modal window left open would block the input of the tests that follow.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void MainWindow::the_module_table_opens_without_blocking() {
    ModalCatcher catcher;
    MainButton(10)->click();
    // Visible straight after click() with no modal window active: the table was shown and control
    // came back at once.
    QVERIFY(Windows().Tabulka_modulu->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QTest::qWait(30); // long enough for the catcher to see a modal window, had there been one
    QCOMPARE(catcher.count(), 0);
    Windows().Tabulka_modulu->hide();
}

void MainWindow::a_floating_point_error_is_shown_in_the_application_box_data() {
    QTest::addColumn<FloatFault>("fault");
    QTest::addColumn<QString>("text");
    QTest::newRow("invalid") << FloatFault::Invalid
                             << QStringLiteral("Invalid floating point operation.");
    QTest::newRow("division by zero")
        << FloatFault::DivisionByZero << QStringLiteral("Floating point division by zero.");
    QTest::newRow("overflow") << FloatFault::Overflow << QStringLiteral("Floating point overflow.");
}

void MainWindow::a_floating_point_error_is_shown_in_the_application_box() {
    QFETCH(FloatFault, fault);
    QFETCH(QString, text);
    ModalCatcher catcher;
    // The exception must not leave Guarded(): it becomes a message box and the result false.
    QVERIFY(!MainWindowSeam::Guarded([fault] { throw FloatError(fault); }));
    QCOMPARE(catcher.count(), 1);
    QCOMPARE(catcher.seen.first().caption, TForm1::ApplicationTitle());
    QCOMPARE(catcher.seen.first().text, text);
    QCOMPARE(catcher.seen.first().icon, QMessageBox::Critical);

    // The counter-check: a function that throws nothing gives true, and the count stays at one, so
    // no second box came up.
    QVERIFY(MainWindowSeam::Guarded([] {}));
    QCOMPARE(catcher.count(), 1);
}

void MainWindow::end_stops_the_program_while_the_module_table_is_open() {
    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    bool tableOpen = false;
    // Queued with a delay of zero so that the clicks happen inside exec(); a request to quit made
    // before the loop runs would have no effect.
    QTimer::singleShot(0, Windows().Form1, [&tableOpen] {
        MainButton(10)->click();
        tableOpen = Windows().Tabulka_modulu->isVisible();
        // Can follow in the same function because the table opened by Button10 does not block.
        MainButton(9)->click();
    });
    // Should the program not end, this ends the loop with another code.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, qApp, [] { QApplication::exit(1); });
    watchdog.start(5000);
    // The exit code tells the two endings apart: 0 from the End button, 1 from the watchdog after
    // five seconds.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(tableOpen);
    QCOMPARE(quitting.count(), 1);
    // The program ends at once, without closing its windows one by one.
    QVERIFY(Windows().Form1->isVisible());
    QVERIFY(Windows().Tabulka_modulu->isVisible());
    Windows().Tabulka_modulu->hide();
}

void MainWindow::closing_the_main_window_stops_the_program() {
    QTimer::singleShot(0, Windows().Form1, [] {
        // The table is open when the main window closes, and it is still visible after the loop
        // has ended, so closing the main window was enough to stop the program.
        MainButton(10)->click();
        Windows().Form1->close();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, qApp, [] { QApplication::exit(1); });
    watchdog.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!Windows().Form1->isVisible());
    QVERIFY(Windows().Tabulka_modulu->isVisible());
    Windows().Tabulka_modulu->hide();
    // The windows are shared, and the tests that follow expect the main window to be on the screen
    // again.
    Windows().Form1->show();
}

void MainWindow::each_result_row_stands_on_one_baseline_with_room_after_its_subscript_data() {
    QTest::addColumn<int>("symbol");    // the label of the symbol and its "="
    QTest::addColumn<int>("subscript"); // 0: none
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("unit");
    QTest::newRow("governing module") << 12 << 13 << 14 << 15;
    QTest::newRow("module from bending") << 4 << 5 << 6 << 7;
    QTest::newRow("module from contact") << 8 << 9 << 10 << 11;
    QTest::newRow("face width") << 45 << 0 << 47 << 48;
}

void MainWindow::each_result_row_stands_on_one_baseline_with_room_after_its_subscript() {
    QFETCH(int, symbol);
    QFETCH(int, subscript);
    QFETCH(int, value);
    QFETCH(int, unit);
    // Gives the baseline in the coordinates of the main window, so that labels with different
    // fonts can be compared. A label at 100 with an ascent of 12 and one at 97 with an ascent of
    // 15 both stand on 112.
    auto baseline = [](const QLabel *label) {
        return label->mapTo(Windows().Form1, QPoint(0, 0)).y() +
               QFontMetrics(label->font()).ascent();
    };
    const QLabel *letters = MainLabel(symbol);
    const int valueBaseline = baseline(MainLabel(value));
    const int unitBaseline = baseline(MainLabel(unit));
    if (subscript == 0) {
        return;
    }
    // The ink of the subscript ends at least three pixels before the ink of the "=", and its
    // text is kept as it is.
    const QLabel *index = MainLabel(subscript);
    // Fractional metrics are used because rounding to whole pixels could hide or feign a gap of
    // three.
    const QFontMetricsF lettersMetrics(letters->font());
    const QString text = letters->text();
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    // The left edge of the "=" itself: the label's position, the width of all text before the
    // sign, spaces included, and the sign's own left bearing.
    const qreal equalsInk = letters->mapTo(Windows().Form1, QPoint(0, 0)).x() +
                            lettersMetrics.horizontalAdvance(text.left(equals)) +
                            lettersMetrics.boundingRect(QStringLiteral("=")).left();
    const QFontMetricsF indexMetrics(index->font());
    // The right edge of the drawn subscript, not of its label, which may be wider than the text.
    const qreal indexInk = index->mapTo(Windows().Form1, QPoint(0, 0)).x() +
                           indexMetrics.boundingRect(index->text()).right();
    QCOMPARE(valueBaseline, baseline(letters));
    QCOMPARE(unitBaseline, baseline(letters));
    // If the subscript ends at 40.0 and the "=" begins at 43.5, the gap of 3.5 passes; beginning
    // at 42.5 it would fail, and the message gives the measured gap.
    QVERIFY2(equalsInk - indexInk >= 3,
             qPrintable(QStringLiteral("%1 px").arg(equalsInk - indexInk)));
    QVERIFY(text.startsWith(QLatin1String("m  ")) || text.startsWith(QLatin1String("m         ")));
}

GEARMOD_TEST_MAIN(MainWindow)
#include "test_mainwindow.moc"
