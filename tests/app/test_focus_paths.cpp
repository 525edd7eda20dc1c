// The ways in and out of the main window's fields, as the user meets them: a failed estimate
// never traps the user in a field that cannot mend it, "&End" always ends the program, an angle
// too large to convert never reaches a result, no menu, paste or drop changes a field past its
// checks, and Tab walks the controls in the window's order in every view.

#include "Announcements.h"
#include "MainWindowFixture.h"
#include "MainWindowSeam.h"
#include "ModalCatcher.h"
#include "TestMain.h"

#include "app/look/Announcer.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"
#include "engine/Report.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace gearmod;

namespace {

template <typename T = QWidget> T *Control(const char *name) {
    T *control = Windows().Form1->findChild<T *>(QString::fromLatin1(name));
    if (control == nullptr) {
        qFatal("no control %s", name);
    }
    return control;
}

QLineEdit *Field(int n) {
    return Control<QLineEdit>(QStringLiteral("Edit%1").arg(n).toLatin1().constData());
}

QString Shown(int label) {
    return Control<QLabel>(QStringLiteral("Label%1").arg(label).toLatin1().constData())->text();
}

// What the user does: type a text into a field and press Enter, or click a control.
struct Step {
    const char *control; // a field "EditN" or a button
    const char *text;    // for a field
};
Step Type(int field, const char *text) {
    static const char *names[] = {"",      "Edit1", "Edit2", "Edit3", "Edit4",  "Edit5",
                                  "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11"};
    return {names[field], text};
}
Step Click(const char *control) {
    return {control, nullptr};
}

void Do(const Step &step) {
    if (step.text != nullptr) {
        // Into the field first; the user types once the window is his again.
        auto *field = Control<QLineEdit>(step.control);
        if (QApplication::focusWidget() != field) {
            QTest::mouseClick(field, Qt::LeftButton);
            QVERIFY(WaitForMainWindow());
        }
        Enter(field, QString::fromLatin1(step.text));
    } else {
        QTest::mouseClick(Control(step.control), Qt::LeftButton);
    }
    QVERIFY(WaitForMainWindow());
}

// Clicks "&End" up to `attempts` times, each inside the program's running event loop; returns
// how many clicks it took to end the loop with status 0, or 0 if it did not end. (The
// application's own loop is run, since ending the program stops every loop until it runs
// again.)
int ClicksToEnd(int attempts) {
    auto *end = Control<QPushButton>("Button9");
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        bool clicked = false;
        QTimer::singleShot(0, Windows().Form1, [&] {
            QTest::mouseClick(end, Qt::LeftButton);
            clicked = true;
            // The click did not end the program: leave the loop with another status.
            QTimer::singleShot(50, Windows().Form1, [] { QApplication::exit(1); });
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, Windows().Form1,
                         [] { QApplication::exit(2); });
        watchdog.start(5000);
        if (QApplication::exec() == 0 && clicked) {
            return attempt;
        }
        if (!WaitForMainWindow()) {
            return 0;
        }
    }
    return 0;
}

// Everything that a change of the design would alter: the inputs and what the passes derive
// (but the field last entered), every text and reading of the window's labels and fields, and
// the lines of the report.
QStringList DesignShown() {
    const DesignState &d = State().Design;
    QStringList shown;
    for (const double v :
         {d.VHV,    d.SigmaHlim0, d.SigmaFlim0, d.SigmaFP,  d.SigmaHP, d.mn_bend, d.mn_cont,
          d.d1,     d.KA,         d.KF,         d.KH,       d.KHbeta,  d.b,       d.mn,
          d.u,      d.T1,         d.beta,       d.z1,       d.z2,      d.psi_m,   d.psi_d1,
          d.zv1,    d.dv1,        d.delta1,     d.Tv1,      d.Tvm1,    d.psi_dv1, d.psi_dvm1,
          d.psi_mm, d.mnm_bend,   d.dvm1,       d.mnm_cont, d.psi_L,   d.F2}) {
        shown << QString::number(v, 'g', 17);
    }
    for (const int v : {d.GearingType, d.Scheme, d.fF, d.fH, d.VirtualGear,
                        int{State().Material.row}, int{d.KHbetaGiven}, int{d.ForceInput}}) {
        shown << QString::number(v);
    }
    for (const QLabel *label : Windows().Form1->findChildren<QLabel *>()) {
        if (label->window() == Windows().Form1) {
            shown << label->text() << label->accessibleName() << label->accessibleDescription();
        }
    }
    for (const QLineEdit *field : MainEdits()) {
        shown << field->text() << field->accessibleName();
    }
    for (const std::string &line :
         ReportLines(State().Design, Windows().Form1->windowTitle().toStdString())) {
        shown << QString::fromStdString(line);
    }
    return shown;
}

} // namespace

class FocusPaths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { StartProgram(); }
    void cleanup() { EndProgram(); }

    void a_failed_estimate_holds_the_focus_once_then_lets_the_user_reach_the_input_at_fault();
    void a_field_takes_the_focus_back_from_a_control_whose_click_went_through_data();
    void a_field_takes_the_focus_back_from_a_control_whose_click_went_through();
    void end_ends_the_program_within_two_clicks_after_any_valid_texts_data();
    void end_ends_the_program_within_two_clicks_after_any_valid_texts();
    void an_angle_too_large_to_convert_fails_every_pass_until_a_sound_angle_is_typed();
    void no_menu_paste_or_drop_reaches_another_field_while_one_is_refused();
    void the_context_menu_of_the_field_being_edited_still_opens();
    void tab_walks_the_checked_switch_and_the_visible_controls_in_every_view_data();
    void tab_walks_the_checked_switch_and_the_visible_controls_in_every_view();
    void tab_through_every_field_of_every_view_changes_no_value_no_result_no_report_line_data();
    void tab_through_every_field_of_every_view_changes_no_value_no_result_no_report_line();
    void the_KHbeta_field_tabbed_past_leaves_the_estimate_to_follow_the_inputs();
    void a_field_left_after_its_edit_was_undone_or_rewritten_commits_nothing_data();
    void a_field_left_after_its_edit_was_undone_or_rewritten_commits_nothing();
    void a_text_written_from_outside_is_committed_when_the_field_is_left_data();
    void a_text_written_from_outside_is_committed_when_the_field_is_left();
};

// KHbeta given, psi_m so large that every estimate of KHbeta overflows: a scheme committed makes
// the factor an estimate again, and no scheme can mend that.
void FocusPaths::
    a_failed_estimate_holds_the_focus_once_then_lets_the_user_reach_the_input_at_fault() {
    ModalCatcher boxes;
    Do(Type(7, "1.2"));
    Do(Type(5, "1e300"));
    QCOMPARE(boxes.count(), 0);
    Do(Type(6, "3"));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Floating point overflow."));
    QCOMPARE(QApplication::focusWidget(), Field(6));
    const QString governing = Shown(14);

    // Leaving with the same text lets the focus go and commits nothing anew; the report
    // still refuses a design that fails.
    QTest::mouseClick(Control("Button8"), Qt::LeftButton);
    QVERIFY(WaitForMainWindow());
    QCOMPARE(QApplication::focusWidget(), Control("Button8"));
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.seen[1].caption, TForm1::ApplicationTitle());
    QCOMPARE(boxes.seen[1].text, QStringLiteral("Floating point overflow."));
    QCOMPARE(State().Design.Scheme, 3);
    QVERIFY(!State().Design.KHbetaGiven);
    QCOMPARE(Shown(14), governing);

    // psi_m, the input at fault, is reached and puts everything right.
    Do(Type(5, "15"));
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(Shown(14), QStringLiteral("6.730"));
    QCOMPARE(Field(7)->text(), QStringLiteral("1.117"));
}

void FocusPaths::a_field_takes_the_focus_back_from_a_control_whose_click_went_through_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("holdsAgain"); // a second click meets the same refusal
    QTest::newRow("refused teeth number")
        << 1 << "abc"
        << "Invalid input for the number teeth of the pinion z1.\r'abc' is not a number." << true;
    QTest::newRow("helix angle whose estimate fails")
        << 3 << "100"
        << "Invalid floating point operation." << false;
}

// Every control of the window takes the focus only after the field being left has been
// committed, and on those paths the focus never leaves a field that refuses. A control that
// the window does not watch (here a field added to it, which Qt gives the focus on a click
// before any filter sees the press) lets the focus really go: the field being left is
// committed then, and a refusal or a failing estimate takes the focus back.
void FocusPaths::a_field_takes_the_focus_back_from_a_control_whose_click_went_through() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(bool, holdsAgain);
    auto *unwatched = new QLineEdit(Windows().Form1);
    unwatched->setObjectName(QStringLiteral("Unwatched"));
    unwatched->setFocusPolicy(Qt::ClickFocus);
    unwatched->setGeometry(250, 450, 60, 21);
    unwatched->show();
    ModalCatcher boxes;
    QTest::mouseClick(Field(field), Qt::LeftButton);
    TypeInto(Field(field), text);

    QTest::mouseClick(unwatched, Qt::LeftButton);
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen[0].text, message);
    QVERIFY(WaitForMainWindow());
    QTRY_COMPARE(QApplication::focusWidget(), Field(field));
    QTest::qWait(50);
    QCOMPARE(QApplication::focusWidget(), Field(field));

    // The next attempt meets the same refusal; a failing estimate held the focus once.
    QTest::mouseClick(unwatched, Qt::LeftButton);
    QVERIFY(WaitForMainWindow());
    QTest::qWait(50);
    QCOMPARE(boxes.count(), holdsAgain ? 2 : 1);
    QCOMPARE(QApplication::focusWidget(), holdsAgain ? Field(field) : unwatched);
}

void FocusPaths::end_ends_the_program_within_two_clicks_after_any_valid_texts_data() {
    QTest::addColumn<std::vector<Step>>("steps");
    QTest::addColumn<bool>("typeOnly"); // the last text is typed and left uncommitted
    // clang-format off
    QTest::newRow("a scheme that no value can mend") << std::vector<Step>{
        Type(7, "1.2"), Type(5, "1e300"), Type(6, "3")} << false;
    QTest::newRow("the same, left typed in the scheme field") << std::vector<Step>{
        Type(7, "1.2"), Type(5, "1e300"), Type(6, "4")} << true;
    QTest::newRow("helix angle 100 degrees") << std::vector<Step>{Type(3, "100")} << false;
    QTest::newRow("helix angle 100 degrees, left typed") << std::vector<Step>{Type(3, "100")}
        << true;
    QTest::newRow("bevel with a cone ratio above 2") << std::vector<Step>{
        Type(5, "50"), Click("RadioButton2"), Type(1, "10")} << false;
    QTest::newRow("rack force with a torque of 1e307") << std::vector<Step>{
        Type(4, "1e307"), Click("RadioButton5"), Click("RadioButton7"), Type(3, "1.7e308")}
        << false;
    QTest::newRow("sound texts") << std::vector<Step>{Type(1, "25"), Type(8, "2")} << false;
    // clang-format on
}

void FocusPaths::end_ends_the_program_within_two_clicks_after_any_valid_texts() {
    QFETCH(std::vector<Step>, steps);
    QFETCH(bool, typeOnly);
    ModalCatcher boxes;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step &step = steps[i];
        if (typeOnly && i + 1 == steps.size()) {
            TypeInto(Control<QLineEdit>(step.control), QString::fromLatin1(step.text));
        } else {
            Do(step);
        }
    }
    const int clicks = ClicksToEnd(2);
    QVERIFY2(clicks >= 1 && clicks <= 2, "the program did not end within two clicks of End");
}

// T1 1e307, the rack with the force in the rack (the switch's pass overflows), then a helix
// angle whose conversion to radians overflows: the state holds the infinite angle, and the next
// commit that would otherwise pass fails instead of showing a module made from it.
void FocusPaths::an_angle_too_large_to_convert_fails_every_pass_until_a_sound_angle_is_typed() {
    ModalCatcher boxes;
    Do(Type(4, "1e307"));
    Do(Click("RadioButton5"));
    Do(Click("RadioButton7"));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Floating point overflow."));

    Do(Type(3, "1.7e308"));
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.seen[1].text, QStringLiteral("Floating point overflow."));
    QVERIFY(std::isinf(State().Design.beta));
    QVERIFY(std::isnan(State().Design.psi_d1));
    QCOMPARE(State().Design.fH, 690);

    // The angle, accepted and left as it is, is not committed again; the load's commit runs one
    // more pass, which fails with its box, and no module made from the angle is shown.
    const QString governing = Shown(14);
    const int before = boxes.count();
    Do(Type(4, "500"));
    QCOMPARE(boxes.count(), before + 1);
    QCOMPARE(boxes.seen.last().icon, QMessageBox::Critical);
    QCOMPARE(Shown(14), governing);
    QCOMPARE(State().Design.F2, 500.0);
    // No report is made from it: the load field, left as it is, commits nothing, and "&Print"
    // refuses with the failure's text.
    const int beforePrint = boxes.count();
    QTest::mouseClick(Control("Button8"), Qt::LeftButton);
    QVERIFY(WaitForMainWindow());
    QCOMPARE(boxes.count(), beforePrint + 1);
    QCOMPARE(boxes.seen.last().caption, TForm1::ApplicationTitle());
    QCOMPARE(boxes.seen.last().text, boxes.seen[boxes.count() - 2].text);
    QCOMPARE(boxes.seen.last().icon, QMessageBox::Critical);

    // A sound angle brings the force of 500 N in the rack to its module.
    const int beforeSound = boxes.count();
    Do(Type(3, "0"));
    QCOMPARE(boxes.count(), beforeSound);
    QCOMPARE(Shown(14), QStringLiteral("1.426"));
}

void FocusPaths::no_menu_paste_or_drop_reaches_another_field_while_one_is_refused() {
    ModalCatcher boxes;
    Enter(Field(1), QStringLiteral("abc"));
    QTRY_COMPARE(boxes.count(), 1);
    QVERIFY(WaitForMainWindow());
    QLineEdit *load = Field(4);

    // A right click as the window system delivers it: press, context menu, release.
    QWindow *window = Windows().Form1->windowHandle();
    const QPoint at = load->mapTo(Windows().Form1, load->rect().center());
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, at);
    QTRY_COMPARE(boxes.count(), 2);
    QVERIFY(WaitForMainWindow());
    QTest::qWait(20);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(boxes.count(), 2); // one box for one click
    // The keyboard's menu key goes to the field being edited, not to the load field.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, load->rect().center(),
                              load->mapToGlobal(load->rect().center()));
    QApplication::sendEvent(load, &menuKey);
    QTRY_COMPARE(boxes.count(), 3);
    QVERIFY(WaitForMainWindow());
    QCOMPARE(QApplication::activePopupWidget(), nullptr);

    // A middle click, which pastes the selection where the window system has one.
    QTest::mouseClick(window, Qt::MiddleButton, Qt::NoModifier, at);
    QTRY_COMPARE(boxes.count(), 4);
    QVERIFY(WaitForMainWindow());

    // Text dragged from elsewhere and dropped onto the load field.
    QMimeData text;
    text.setText(QStringLiteral("9999"));
    const QPointF inside = load->rect().center();
    QDragEnterEvent enter(inside.toPoint(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(load, &enter);
    QDropEvent drop(inside, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(load, &drop);
    QTRY_COMPARE(boxes.count(), 5);
    QVERIFY(WaitForMainWindow());

    QCOMPARE(load->text(), QStringLiteral("500"));
    QCOMPARE(State().Design.T1, 500.0);
    QCOMPARE(QApplication::focusWidget(), Field(1));
    for (const auto &seen : boxes.seen) {
        QCOMPARE(seen.text, QStringLiteral("Invalid input for the number teeth of the pinion z1.\r"
                                           "'abc' is not a number."));
    }
    // Once the field is put right, the drop is ordinary typing into the load field, which
    // then holds the focus and is committed when left.
    TypeInto(Field(1), QStringLiteral("20"));
    QDragEnterEvent again(inside.toPoint(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(load, &again);
    QDropEvent dropAgain(inside, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(load, &dropAgain);
    QCOMPARE(boxes.count(), 5);
    QCOMPARE(QApplication::focusWidget(), load);
    QVERIFY(load->text().contains(QLatin1String("9999")));
}

void FocusPaths::the_context_menu_of_the_field_being_edited_still_opens() {
    QLineEdit *load = Field(4);
    QTest::mouseClick(load, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), load);
    QTest::mouseClick(Windows().Form1->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      load->mapTo(Windows().Form1, load->rect().center()));
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QApplication::activePopupWidget()->close();
}

void FocusPaths::tab_walks_the_checked_switch_and_the_visible_controls_in_every_view_data() {
    QTest::addColumn<QStringList>("switches"); // clicked in turn to reach the view
    QTest::addColumn<QStringList>("cycle");    // the Tab stops, from the first one on
    const QStringList fields = {"Edit1", "Edit2", "Edit3", "Edit4",  "Edit5", "Edit6",
                                "Edit7", "Edit8", "Edit9", "Edit10", "Edit11"};
    const QStringList helps = {"Button2", "Button3", "Button4", "Button5", "Button6", "Button7"};
    const QStringList ends = {"Button1", "Button8", "Button9", "Button10"};
    auto without = [](QStringList list, const QString &name) {
        list.removeAll(name);
        return list;
    };
    const QStringList cylindrical = QStringList{"RadioButton1"} + fields + helps + ends;
    QTest::newRow("cylindrical") << QStringList{} << cylindrical;
    QTest::newRow("bevel at the back cone")
        << QStringList{"RadioButton2"}
        << QStringList{"RadioButton2"} + without(fields, "Edit3") + helps +
               QStringList{"RadioButton3"} + ends;
    QTest::newRow("bevel at the midst of the width")
        << QStringList{"RadioButton2", "RadioButton4"}
        << QStringList{"RadioButton2"} + without(fields, "Edit3") + helps +
               QStringList{"RadioButton4"} + ends;
    QTest::newRow("rack with the torque")
        << QStringList{"RadioButton5"}
        << without(fields, "Edit2") + helps + ends + QStringList{"RadioButton5", "RadioButton6"};
    QTest::newRow("rack with the force")
        << QStringList{"RadioButton5", "RadioButton7"}
        << without(fields, "Edit2") + helps + ends + QStringList{"RadioButton5", "RadioButton7"};
    for (const char *from : {"RadioButton2", "RadioButton4", "RadioButton5", "RadioButton7"}) {
        QStringList path{"RadioButton2"};
        if (QLatin1String(from) == QLatin1String("RadioButton4")) {
            path << "RadioButton4";
        } else if (QLatin1String(from) == QLatin1String("RadioButton5")) {
            path = {"RadioButton5"};
        } else if (QLatin1String(from) == QLatin1String("RadioButton7")) {
            path = {"RadioButton5", "RadioButton7"};
        }
        QTest::newRow(qPrintable(QStringLiteral("cylindrical again after %1").arg(from)))
            << path + QStringList{"RadioButton1"} << cylindrical;
    }
}

void FocusPaths::tab_walks_the_checked_switch_and_the_visible_controls_in_every_view() {
    QFETCH(QStringList, switches);
    QFETCH(QStringList, cycle);
    for (const QString &name : switches) {
        QTest::mouseClick(Control(name.toLatin1().constData()), Qt::LeftButton);
    }
    auto focusName = [] {
        const QWidget *focus = QApplication::focusWidget();
        return focus != nullptr ? focus->objectName() : QStringLiteral("nothing");
    };
    Control(cycle.first().toLatin1().constData())->setFocus(Qt::OtherFocusReason);
    QStringList forward{focusName()};
    for (qsizetype i = 0; i < cycle.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << focusName();
    }
    QCOMPARE(forward, cycle + QStringList{cycle.first()});

    QStringList backward{focusName()};
    for (qsizetype i = 0; i < cycle.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        backward << focusName();
    }
    QStringList reversed{cycle.first()};
    for (qsizetype i = cycle.size() - 1; i >= 0; --i) {
        reversed << cycle[i];
    }
    QCOMPARE(backward, reversed);
}

void FocusPaths::
    tab_through_every_field_of_every_view_changes_no_value_no_result_no_report_line_data() {
    QTest::addColumn<QStringList>("switches"); // clicked in turn to reach the view
    QTest::newRow("cylindrical") << QStringList{};
    QTest::newRow("bevel at the back cone") << QStringList{"RadioButton2"};
    QTest::newRow("bevel at the midst of the width") << QStringList{"RadioButton2", "RadioButton4"};
    QTest::newRow("rack with the torque") << QStringList{"RadioButton5"};
    QTest::newRow("rack with the force") << QStringList{"RadioButton5", "RadioButton7"};
}

// A field left as it shows its value is no input: a Tab past it, forward or back, commits,
// recalculates and tells nothing, and the report stays line for line as it was, after every
// single press (a later commit, the scheme's, could otherwise put back what an earlier one
// changed).
void FocusPaths::tab_through_every_field_of_every_view_changes_no_value_no_result_no_report_line() {
    QFETCH(QStringList, switches);
    for (const QString &name : switches) {
        QTest::mouseClick(Control(name.toLatin1().constData()), Qt::LeftButton);
    }
    QVERIFY(WaitForMainWindow());
    QTest::mouseClick(Field(1), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), Field(1));
    const QStringList before = DesignShown();
    ModalCatcher boxes;
    Announcements heard([](QWidget *w) { return w->accessibleName(); });
    // Once round the window each way: every field is entered and left.
    QStringList left;
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        for (int press = 0; press < 30; ++press) {
            QWidget *focus = QApplication::focusWidget();
            if (qobject_cast<QLineEdit *>(focus) != nullptr &&
                !left.contains(focus->objectName())) {
                left << focus->objectName();
            }
            QTest::keyClick(focus, key);
            QCoreApplication::processEvents();
            QVERIFY2(DesignShown() == before,
                     qPrintable(QStringLiteral("after leaving %1").arg(focus->objectName())));
        }
    }
    const auto fields = MainEdits();
    const int enabled = static_cast<int>(
        std::count_if(fields.begin(), fields.end(), [](QLineEdit *e) { return e->isEnabled(); }));
    QCOMPARE(left.size(), enabled);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(heard.told, QStringList());
    QVERIFY(!State().Design.KHbetaGiven);
}

// Fresh start, Tab seven times (past the K_Hbeta field) and the bevel gears: the estimate of the
// factor follows the bevel pair's scheme, as it does without the Tabs.
void FocusPaths::the_KHbeta_field_tabbed_past_leaves_the_estimate_to_follow_the_inputs() {
    QCOMPARE(QApplication::focusWidget(), Field(1));
    for (int press = 0; press < 7; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), Field(8));
    QVERIFY(!State().Design.KHbetaGiven);
    QTest::keyClick(Windows().Form1, Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY(Control<QRadioButton>("RadioButton2")->isChecked());
    QCOMPARE(Shown(14), QStringLiteral("7.465"));
    QVERIFY(!State().Design.KHbetaGiven);
    for (const std::string &line :
         ReportLines(State().Design, Windows().Form1->windowTitle().toStdString())) {
        QVERIFY2(line.find("given") == std::string::npos, line.c_str());
    }
}

void FocusPaths::a_field_left_after_its_edit_was_undone_or_rewritten_commits_nothing_data() {
    QTest::addColumn<std::function<void()>>("edit"); // what the user does in the fields
    QTest::addColumn<int>("left");                   // the field then left by Tab
    QTest::addColumn<bool>("given");                 // KHbeta is given afterwards
    // A digit typed and taken back again: the text is the value shown, and no input.
    QTest::newRow("a digit typed and deleted") << std::function<void()>([] {
        QTest::mouseClick(Field(7), Qt::LeftButton);
        QTest::keyClick(Field(7), Qt::Key_End);
        QTest::keyClicks(Field(7), QStringLiteral("5"));
        QTest::keyClick(Field(7), Qt::Key_Backspace);
        QCOMPARE(Field(7)->text(), QStringLiteral("1.117"));
    }) << 7 << false;
    QTest::newRow("a digit typed and undone") << std::function<void()>([] {
        QTest::mouseClick(Field(7), Qt::LeftButton);
        QTest::keyClicks(Field(7), QStringLiteral("9"));
        QTest::keyClick(Field(7), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Field(7)->text(), QStringLiteral("1.117"));
    }) << 7 << false;
    // A given factor, then a scheme: the pass writes the estimate into the field, which is then
    // the factor's value, not a text of the user's.
    QTest::newRow("rewritten by the pass of a scheme") << std::function<void()>([] {
        Enter(Field(7), QStringLiteral("1.5"));
        QVERIFY(State().Design.KHbetaGiven);
        Enter(Field(6), QStringLiteral("1"));
        QVERIFY(!State().Design.KHbetaGiven);
        QTest::mouseClick(Field(7), Qt::LeftButton);
    }) << 7 << false;
    // Typed, and its Enter's pass wrote the factor as it shows it: leaving commits nothing more.
    QTest::newRow("rewritten by its own commit") << std::function<void()>([] {
        Enter(Field(7), QStringLiteral("1.3"));
        QCOMPARE(Field(7)->text(), QStringLiteral("1.300"));
    }) << 7 << true;
    // A refused text put back as the value shown before the refusal is still an input: the
    // state holds the refused number until the field is committed again.
    QTest::newRow("refused, then the shown text typed again") << std::function<void()>([] {
        ModalCatcher boxes;
        Enter(Field(1), QStringLiteral("x"));
        QTRY_COMPARE(boxes.count(), 1);
        QVERIFY(WaitForMainWindow());
        QCOMPARE(State().Design.z1, 0.0);
        TypeInto(Field(1), QStringLiteral("20"));
    }) << 1 << false;
}

void FocusPaths::a_field_left_after_its_edit_was_undone_or_rewritten_commits_nothing() {
    QFETCH(std::function<void()>, edit);
    QFETCH(int, left);
    QFETCH(bool, given);
    edit();
    QVERIFY(WaitForMainWindow());
    QCOMPARE(QApplication::focusWidget(), Field(left));
    const bool refused = !State().ValueTexts.at(left - 1).has_value();
    const QStringList before = DesignShown();
    ModalCatcher boxes;
    Announcements heard([](QWidget *w) { return w->accessibleName(); });
    QTest::keyClick(Field(left), Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), Field(left + 1));
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(State().Design.KHbetaGiven, given);
    QVERIFY(NoRefusedText());
    if (refused) {
        // Committed anew: the design is the one of the start again.
        QCOMPARE(State().Design.z1, 20.0);
        QCOMPARE(Shown(14), QStringLiteral("6.730"));
    } else {
        QCOMPARE(DesignShown(), before);
        QCOMPARE(heard.told, QStringList());
    }
}

void FocusPaths::a_text_written_from_outside_is_committed_when_the_field_is_left_data() {
    QTest::addColumn<std::function<void(QAccessibleInterface *)>>("write");
    QTest::addColumn<QString>("text");
    // As an on-screen keyboard or a screen reader writes a field, through its interface.
    QTest::newRow("its value set")
        << std::function<void(QAccessibleInterface *)>(
               [](QAccessibleInterface *face) { face->setText(QAccessible::Value, "40"); })
        << "40";
    QTest::newRow("its text contents set, as AT-SPI sets them")
        << std::function<void(QAccessibleInterface *)>([](QAccessibleInterface *face) {
               face->editableTextInterface()->replaceText(0, -1, "40");
           })
        << "40";
    QTest::newRow("a digit deleted and one inserted")
        << std::function<void(QAccessibleInterface *)>([](QAccessibleInterface *face) {
               face->editableTextInterface()->deleteText(0, 1);
               face->editableTextInterface()->insertText(0, "4");
           })
        << "40";
    QTest::newRow("pasted") << std::function<void(QAccessibleInterface *)>(
                                   [](QAccessibleInterface *) {
                                       QGuiApplication::clipboard()->setText(QStringLiteral("40"));
                                       Field(1)->selectAll();
                                       QTest::keyClick(Field(1), Qt::Key_V, Qt::ControlModifier);
                                   })
                            << "40";
    QTest::newRow("refused") << std::function<void(QAccessibleInterface *)>(
                                    [](QAccessibleInterface *face) {
                                        face->setText(QAccessible::Value, "x");
                                    })
                             << "x";
}

// A text that the program did not write is the user's, however it came (assistive technology
// writing it through the field's interface, a paste): leaving the field commits it, and the
// estimate follows it or the field refuses it.
void FocusPaths::a_text_written_from_outside_is_committed_when_the_field_is_left() {
    QFETCH(std::function<void(QAccessibleInterface *)>, write);
    QFETCH(QString, text);
    QTest::mouseClick(Field(1), Qt::LeftButton);
    QVERIFY(WaitForMainWindow());
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(Field(1));
    QVERIFY(face != nullptr && face->editableTextInterface() != nullptr);
    write(face);
    QCOMPARE(Field(1)->text(), text);
    QCOMPARE(State().Design.z1, 20.0);
    ModalCatcher boxes;
    QTest::keyClick(Field(1), Qt::Key_Tab);
    if (text == QStringLiteral("x")) {
        // The box of the key's commit shows before the key is done with.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.seen[0].caption, QStringLiteral("  Error !"));
        QVERIFY(WaitForMainWindow());
        QCOMPARE(QApplication::focusWidget(), Field(1));
        QCOMPARE(Shown(14), QStringLiteral("6.730"));
        return;
    }
    QCoreApplication::processEvents();
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(QApplication::focusWidget(), Field(2));
    QCOMPARE(State().Design.z1, 40.0);
    QCOMPARE(Shown(14), QStringLiteral("4.577"));
}

GEARMOD_TEST_MAIN(FocusPaths)
#include "test_focus_paths.moc"
