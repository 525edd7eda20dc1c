#include "MainWindowFixture.h"
#include "ModalCatcher.h"

#include "app/window/Navrh.h"
#include "engine/Global.h"
#include "engine/Vypocet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <functional>

using namespace gearmod;

namespace {

const QString Caption = QStringLiteral("  Error !");
const QString Message1a = QStringLiteral("Invalid input for the number teeth of the pinion z1.");
const QString Message1b =
    QStringLiteral("Pinion teeth number must be less (or equal) then teeth number of wheel.");
const QString Message2b =
    QStringLiteral("Wheel teeth number must not be less then teeth number of pinion.");
const QString Message3 = QStringLiteral("Invalid input for the helix angle beta at reference "
                                        "cylinder. \rIt must be given in decimal form.");
const QString Message4a = QStringLiteral("Invalid input for the torque moment.");
const QString Message4b = QStringLiteral("Invalid input for the force in the rack.");
const QString Message5 = QStringLiteral("Invalid input for the facewidth ratio.");
const QString Message6 =
    QStringLiteral("Invalid input for the scheme number. \rUse integer number from 1 to 7.");
const QString Message7 =
    QStringLiteral("Face load distribution factor KHbeta \rmust be equal or greater then 1.");
const QString Message8 = QStringLiteral("Application factor KA \rmust be equal or greater then 1.");
const QString Message9 =
    QStringLiteral("Fatigue bending limit of pinion Sigma0Flimb must be positive.");
const QString Message10 =
    QStringLiteral("Fatigue contact limit of pinion Sigma0Hlim must be positive.");
const QString Message11 =
    QStringLiteral("Surface hardness of pinion VHV (Vickers) must be positive. ");

QLineEdit *Field(int n) {
    return MainEdits()[static_cast<std::size_t>(n - 1)];
}

} // namespace

class InputFields : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { StartProgram(); }
    void cleanup() { EndProgram(); }

    void typed_texts_are_accepted_or_refused_with_their_message_data();
    void typed_texts_are_accepted_or_refused_with_their_message();
    void a_refused_field_keeps_the_focus_against_every_way_out_data();
    void a_refused_field_keeps_the_focus_against_every_way_out();
    void enter_recalculates_and_leaves_the_focus_in_the_field();
    void leaving_the_KHbeta_field_untouched_makes_the_shown_value_given();
    void an_accepted_scheme_makes_the_factor_an_estimate_again();
    void a_failing_recalculation_holds_the_focus_once_and_keeps_the_previous_results();
    void a_field_left_with_a_failing_value_holds_the_focus_for_that_attempt_only();
    void a_refusal_after_a_held_failure_makes_the_next_leaving_commit_again();
    void another_window_taking_the_focus_commits_nothing();
    void a_disabled_field_is_never_committed();
};

using Check = std::function<bool()>;
Q_DECLARE_METATYPE(Check)

void InputFields::typed_texts_are_accepted_or_refused_with_their_message_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<Check>("afterwards");
    const Check nothing = [] { return true; };
    // clang-format off
    QTest::newRow("KA with a decimal comma") << 8 << "1,5" << Message8 << nothing;
    QTest::newRow("KA with a point") << 8 << "1.5" << "" << Check([] { return Design.KA == 1.5; });
    QTest::newRow("KA 0.5") << 8 << "0.5" << Message8 << nothing;
    QTest::newRow("KA 1") << 8 << "1" << "" << Check([] { return Design.KA == 1; });
    QTest::newRow("empty z1") << 1 << "" << Message1a << nothing;
    QTest::newRow("z1 with a trailing blank") << 1 << "20 " << Message1a << nothing;
    QTest::newRow("z1 with leading blanks") << 1 << "  25" << "" << Check([] {
        return Design.z1 == 25 && Design.psi_d1 == 15.0 / 25; });
    QTest::newRow("z1 4") << 1 << "4" << "" << Check([] { return Design.z1 == 4; });
    QTest::newRow("z1 3.99") << 1 << "3.99" << Message1a << nothing;
    QTest::newRow("z1 20.5") << 1 << "20.5" << "" << Check([] { return Design.z1 == 20.5; });
    QTest::newRow("z1 equal to z2") << 1 << "40" << "" << Check([] { return Design.z1 == 40; });
    QTest::newRow("z1 above z2") << 1 << "41" << Message1b << Check([] {
        return Design.z1 == 41 && Design.psi_d1 == 0.75; }); // stored, nothing derived
    QTest::newRow("z2 below z1") << 2 << "19" << Message2b << nothing;
    QTest::newRow("helix angle 0") << 3 << "0" << "" << Check([] { return Design.fH == 770; });
    QTest::newRow("helix angle 9e-9") << 3 << "0.000000009" << "" << Check([] {
        return Design.fH == 770; });
    QTest::newRow("helix angle 1e-8") << 3 << "1e-8" << "" << Check([] { return Design.fH == 690; });
    QTest::newRow("helix angle 0.1") << 3 << "0.1" << "" << Check([] {
        return Design.fH == 690 && std::abs(Design.beta - 0.1 * M_PI / 180) < 1e-15; });
    QTest::newRow("helix angle 15") << 3 << "15" << "" << Check([] {
        return std::abs(Design.psi_d1 - 15 * std::cos(15 * M_PI / 180) / 20) < 1e-15 &&
               MainLabel(14)->text() == "5.885"; });
    QTest::newRow("negative helix angle") << 3 << "-1" << Message3 << nothing;
    QTest::newRow("helix angle with a comma") << 3 << "15,0" << Message3 << nothing;
    QTest::newRow("torque 0") << 4 << "0" << Message4a << nothing;
    QTest::newRow("torque 800") << 4 << "800" << "" << Check([] { return Design.T1 == 800; });
    QTest::newRow("facewidth ratio 0") << 5 << "0" << Message5 << nothing;
    QTest::newRow("facewidth ratio 10") << 5 << "10" << "" << Check([] {
        return Design.psi_d1 == 0.5; });
    QTest::newRow("scheme 0") << 6 << "0" << Message6 << nothing;
    QTest::newRow("scheme 8") << 6 << "8" << Message6 << nothing;
    QTest::newRow("scheme 2.5") << 6 << "2.5" << Message6 << nothing;
    QTest::newRow("scheme 3 and a blank") << 6 << "3 " << Message6 << nothing;
    QTest::newRow("scheme 7") << 6 << "7" << "" << Check([] { return Design.Scheme == 7; });
    QTest::newRow("scheme 03") << 6 << "03" << "" << Check([] {
        return MainEdit(6)->text() == "3"; });
    QTest::newRow("KHbeta 0.99") << 7 << "0.99" << Message7 << nothing;
    QTest::newRow("KHbeta 1") << 7 << "1" << "" << Check([] {
        return Design.KHbeta == 1 && Design.KHbetaGiven; });
    QTest::newRow("KHbeta 1.2") << 7 << "1.2" << "" << Check([] {
        return MainEdit(7)->text() == "1.200"; });
    QTest::newRow("bending limit 0") << 9 << "0" << Message9 << nothing;
    QTest::newRow("contact limit -5") << 10 << "-5" << Message10 << nothing;
    QTest::newRow("hardness x") << 11 << "x" << Message11 << nothing;
    QTest::newRow("hardness 400") << 11 << "400" << "" << Check([] {
        return Design.VHV == 400 && MainEdit(7)->text() == "1.262"; });
    // clang-format on
}

void InputFields::typed_texts_are_accepted_or_refused_with_their_message() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(Check, afterwards);
    const QString resultBefore = MainLabel(14)->text();
    ModalCatcher boxes;
    Enter(Field(field), text);
    QTRY_COMPARE(boxes.count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(boxes.seen[0].caption, Caption);
        QCOMPARE(boxes.seen[0].text, message);
        QCOMPARE(boxes.seen[0].icon, QMessageBox::NoIcon);
        QCOMPARE(Design.InputError, 1);
        QCOMPARE(Field(field)->text(), text); // the refused text stays
        QCOMPARE(MainLabel(14)->text(), resultBefore);
    }
    QTRY_COMPARE(QApplication::focusWidget(), Field(field));
    QVERIFY(afterwards());
}

void InputFields::a_refused_field_keeps_the_focus_against_every_way_out_data() {
    QTest::addColumn<std::function<void()>>("attempt");
    QTest::addColumn<Check>("nothingHappened");
    QTest::newRow("Tab") << std::function<void()>([] { QTest::keyClick(MainEdit(1), Qt::Key_Tab); })
                         << Check([] { return true; });
    QTest::newRow("Backtab") << std::function<void()>([] {
        QTest::keyClick(MainEdit(1), Qt::Key_Backtab);
    }) << Check([] { return true; });
    QTest::newRow("click on another field")
        << std::function<void()>([] { QTest::mouseClick(MainEdit(5), Qt::LeftButton); })
        << Check([] { return Design.ActiveField == 1; });
    QTest::newRow("click on a gearing type")
        << std::function<void()>([] { QTest::mouseClick(MainRadio(2), Qt::LeftButton); })
        << Check([] { return !MainRadio(2)->isChecked() && Design.GearingType == 1; });
    QTest::newRow("accelerator of a gearing type")
        << std::function<void()>([] { QTest::keyClick(Form1, Qt::Key_B, Qt::AltModifier); })
        << Check([] { return !MainRadio(2)->isChecked() && Design.GearingType == 1; });
    QTest::newRow("click on Choose")
        << std::function<void()>([] { QTest::mouseClick(MainButton(1), Qt::LeftButton); })
        << Check([] { return true; });
    QTest::newRow("click on Print")
        << std::function<void()>([] { QTest::mouseClick(MainButton(8), Qt::LeftButton); })
        << Check([] { return true; });
    QTest::newRow("accelerator of Print")
        << std::function<void()>([] { QTest::keyClick(Form1, Qt::Key_P, Qt::AltModifier); })
        << Check([] { return true; });
}

void InputFields::a_refused_field_keeps_the_focus_against_every_way_out() {
    QFETCH(std::function<void()>, attempt);
    QFETCH(Check, nothingHappened);
    ModalCatcher boxes;
    Enter(MainEdit(1), QStringLiteral("3"));
    QTRY_COMPARE(boxes.count(), 1);
    QTRY_COMPARE(QApplication::focusWidget(), MainEdit(1));
    for (int round = 2; round <= 3; ++round) {
        attempt();
        // Accelerated buttons click after a short animation; give them the time.
        QTest::qWait(150);
        QTRY_COMPARE(boxes.count(), round);
        QCOMPARE(boxes.seen.last().text, Message1a);
        QTRY_COMPARE(QApplication::focusWidget(), MainEdit(1));
        QVERIFY(nothingHappened());
    }
    // Only the refusal boxes came up: no window was opened, nothing was printed.
    for (const auto &seen : boxes.seen) {
        QCOMPARE(seen.caption, Caption);
    }
}

void InputFields::enter_recalculates_and_leaves_the_focus_in_the_field() {
    Enter(MainEdit(3), QStringLiteral("15"));
    QCOMPARE(QApplication::focusWidget(), MainEdit(3));
    QCOMPARE(MainLabel(14)->text(), QStringLiteral("5.885"));
    QCOMPARE(MainLabel(47)->text(), QStringLiteral(" 88.3"));
}

void InputFields::leaving_the_KHbeta_field_untouched_makes_the_shown_value_given() {
    QTest::mouseClick(MainEdit(7), Qt::LeftButton);
    QTest::keyClick(MainEdit(7), Qt::Key_Tab);
    QVERIFY(Design.KHbetaGiven);
    QCOMPARE(Design.KHbeta, 1.117);
    QCOMPARE(QApplication::focusWidget(), MainEdit(8));
    QCOMPARE(Design.ActiveField, 8);
}

void InputFields::an_accepted_scheme_makes_the_factor_an_estimate_again() {
    Enter(MainEdit(7), QStringLiteral("1.5"));
    QVERIFY(Design.KHbetaGiven);
    Enter(MainEdit(6), QStringLiteral("1"));
    QVERIFY(!Design.KHbetaGiven);
    QCOMPARE(MainEdit(7)->text(), QStringLiteral("1.359"));
}

void InputFields::a_failing_recalculation_holds_the_focus_once_and_keeps_the_previous_results() {
    ModalCatcher boxes;
    Enter(MainEdit(3), QStringLiteral("100"));
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Invalid floating point operation."));
    QCOMPARE(MainLabel(14)->text(), QStringLiteral("6.730"));
    QCOMPARE(MainEdit(3)->text(), QStringLiteral("100"));
    QTRY_COMPARE(QApplication::focusWidget(), MainEdit(3));
    // The next attempt to leave with the same text lets the focus go and commits nothing anew:
    // the click acts, and the rack's own pass fails on the same angle.
    QTest::mouseClick(MainRadio(5), Qt::LeftButton);
    QTRY_COMPARE(boxes.count(), 2);
    QVERIFY(MainRadio(5)->isChecked());
    QCOMPARE(Form1->focusWidget(), MainRadio(5));
    QCOMPARE(MainLabel(14)->text(), QStringLiteral("6.730"));
    // A sound angle brings everything up to date again.
    QTest::mouseClick(MainRadio(1), Qt::LeftButton);
    QTRY_COMPARE(boxes.count(), 3);
    Enter(MainEdit(3), QStringLiteral("15"));
    QCOMPARE(boxes.count(), 3);
    QCOMPARE(MainLabel(14)->text(), QStringLiteral("5.885"));
}

// Leaving a field commits it; when that commit's pass fails, the focus stays for this attempt,
// and goes with the next one.
void InputFields::a_field_left_with_a_failing_value_holds_the_focus_for_that_attempt_only() {
    ModalCatcher boxes;
    TypeInto(MainEdit(3), QStringLiteral("100"));
    QTest::keyClick(MainEdit(3), Qt::Key_Tab);
    QTRY_COMPARE(boxes.count(), 1);
    QTRY_COMPARE(QApplication::focusWidget(), MainEdit(3));
    QTest::keyClick(MainEdit(3), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), MainEdit(4));
    QCOMPARE(boxes.count(), 1);
    // Another failing text is held once again. (Leaving the load field on the way commits it,
    // and its pass fails on the same angle without holding the focus there.)
    TypeInto(MainEdit(3), QStringLiteral("120"));
    QTRY_COMPARE(QApplication::focusWidget(), MainEdit(3));
    const int before = boxes.count();
    QTest::keyClick(MainEdit(3), Qt::Key_Backtab);
    QTRY_COMPARE(boxes.count(), before + 1);
    QTRY_COMPARE(QApplication::focusWidget(), MainEdit(3));
    QTest::keyClick(MainEdit(3), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), MainEdit(2));
}

// A refusal in between puts the refused number into the state: the failing text typed again
// is then committed anew when the field is left, rather than letting the refused number stand;
// the user has seen this failure already, so the focus goes.
void InputFields::a_refusal_after_a_held_failure_makes_the_next_leaving_commit_again() {
    ModalCatcher boxes;
    Enter(MainEdit(3), QStringLiteral("100"));
    QTRY_COMPARE(boxes.count(), 1);
    Enter(MainEdit(3), QStringLiteral("x"));
    QTRY_COMPARE(boxes.count(), 2);
    QCOMPARE(boxes.seen[1].text, Message3);
    QCOMPARE(Design.beta, 0.0);
    TypeInto(MainEdit(3), QStringLiteral("100"));
    QTest::keyClick(MainEdit(3), Qt::Key_Tab);
    QTRY_COMPARE(boxes.count(), 3);
    QCOMPARE(boxes.seen[2].icon, QMessageBox::Critical);
    QCOMPARE(Design.beta, 100 * M_PI / 180);
    QCOMPARE(Design.InputError, 0);
    QTRY_COMPARE(QApplication::focusWidget(), MainEdit(4));
}

void InputFields::another_window_taking_the_focus_commits_nothing() {
    ModalCatcher boxes;
    TypeInto(MainEdit(1), QStringLiteral("3"));
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(boxes.count(), 0);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(Design.z1, 20.0);
    QCOMPARE(QApplication::focusWidget(), MainEdit(1));
    // The field is still the one being edited: leaving it now commits and refuses.
    QTest::keyClick(MainEdit(1), Qt::Key_Tab);
    QTRY_COMPARE(boxes.count(), 1);
}

// In the rack view z2 shows "oo" disabled: Tab passes over it, and leaving the fields around it
// never commits it.
void InputFields::a_disabled_field_is_never_committed() {
    QTest::mouseClick(MainRadio(5), Qt::LeftButton);
    QVERIFY(!MainEdit(2)->isEnabled());
    ModalCatcher boxes;
    QTest::mouseClick(MainEdit(1), Qt::LeftButton);
    QTest::keyClick(MainEdit(1), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), MainEdit(3));
    QTest::keyClick(MainEdit(3), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), MainEdit(1));
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(Design.z2, 100000.0);
    QCOMPARE(MainEdit(2)->text(), QStringLiteral("oo"));
}

QTEST_MAIN(InputFields)
#include "test_inputs.moc"
