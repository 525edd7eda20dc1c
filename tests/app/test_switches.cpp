/*
 * Drives the main window through its gearing type, virtual gear and load kind radio buttons with
 * simulated mouse clicks, then checks the design state, field texts, results and visible controls.
 * The tests share no state of their own: the program is started before each one and ended after
 * it, so each begins in the cylindrical view. Expected views are lists of control names, turned
 * into maps that are compared with what the window really shows. Tests that expect a refusal or
 * failure also collect the message boxes raised on the way.
 */
#include "MainWindowFixture.h"
#include "ModalCatcher.h"
#include "TestMain.h"

#include "app/drawing/SvgPicture.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <map>

using namespace gearmod;

namespace {

void Click(QWidget *w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

// What a view shows: for each control named, whether it is visible within the main window.
std::map<QString, bool> VisibleControls() {
    std::map<QString, bool> shown;
    for (const char *name : {"Panel1", "Panel4", "Label22", "Label46"}) {
        shown[QString::fromLatin1(name)] =
            Windows()
                .Form1->findChild<QWidget *>(QString::fromLatin1(name))
                ->isVisibleTo(Windows().Form1);
    }
    for (int n = 1; n <= 15; ++n) {
        shown[QStringLiteral("Image%1").arg(n)] = MainImage(n)->isVisibleTo(Windows().Form1);
    }
    return shown;
}

// Takes its keys from VisibleControls and overwrites every value, so both maps always hold the
// same 19 controls and a comparison can differ only in visibility. A name that VisibleControls
// doesn't collect has no effect here; a new control must be added there as well as to the view
// lists.
std::map<QString, bool> ExpectedView(const QStringList &visible) {
    std::map<QString, bool> view = VisibleControls();
    for (auto &[name, shown] : view) {
        shown = visible.contains(name);
    }
    return view;
}

const QStringList CylindricalView = {"Image1", "Image2", "Image7", "Image8", "Image13"};
const QStringList BackConeView = {"Panel1", "Label22", "Label46", "Image3",
                                  "Image4", "Image9",  "Image10", "Image14"};
const QStringList MidstView = {"Panel1",  "Label22", "Image5", "Image6",
                               "Image11", "Image12", "Image14"};
const QStringList RackView = {"Panel4", "Image1", "Image2", "Image7", "Image8", "Image15"};

// Joins the three labels beside the load field, giving "T1 [N·m]" for torque and "F2 [N]" for
// force.
QString LoadRow() {
    return MainLabel(23)->text() + MainLabel(24)->text() + " " + MainLabel(42)->text();
}

} // namespace

class Switches : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before and cleanup after every test slot, so a switch or entry made in
    // one test can't reach the next.
    void init() { StartProgram(); }
    void cleanup() { EndProgram(); }

    void each_view_shows_its_panels_pictures_and_fields();
    void rack_with_force_then_cylindrical_returns_to_torque();
    void rack_again_after_cylindrical_starts_with_torque();
    void bevel_clears_the_helix_angle_for_good();
    void back_cone_again_runs_the_whole_bevel_switch();
    void bevel_always_returns_to_the_back_cone();
    void rack_shows_infinite_teeth_and_cylindrical_restores_them();
    void force_input_reinterprets_the_load_field();
    void a_switch_may_leave_z1_above_z2_for_the_next_commit_to_refuse();
    void a_given_KHbeta_survives_every_switch();
    void the_checked_gearing_type_runs_nothing_when_clicked();
    void a_switch_commits_the_field_first_and_a_refusal_stops_it();
    void a_failing_switch_reports_once_and_keeps_the_view_consistent();
};

void Switches::each_view_shows_its_panels_pictures_and_fields() {
    QCOMPARE(VisibleControls(), ExpectedView(CylindricalView));
    Click(MainRadio(2));
    QCOMPARE(VisibleControls(), ExpectedView(BackConeView));
    QVERIFY(!MainEdit(3)->isEnabled());
    QCOMPARE(MainEdit(3)->text(), QStringLiteral("0"));
    QVERIFY(MainEdit(2)->isEnabled());
    Click(MainRadio(4));
    QCOMPARE(VisibleControls(), ExpectedView(MidstView));
    // The midst view goes with virtual gear 2, the back cone with 1.
    QCOMPARE(State().Design.VirtualGear, 2);
    Click(MainRadio(5));
    QCOMPARE(VisibleControls(), ExpectedView(RackView));
    QVERIFY(MainEdit(3)->isEnabled());
    QVERIFY(!MainEdit(2)->isEnabled());
    QCOMPARE(LoadRow(), QStringLiteral("T1 [N·m]"));
    Click(MainRadio(7));
    QCOMPARE(LoadRow(), QStringLiteral("F2 [N]"));
    Click(MainRadio(1));
    QCOMPARE(VisibleControls(), ExpectedView(CylindricalView));
    QCOMPARE(LoadRow(), QStringLiteral("T1 [N·m]"));
}

void Switches::rack_with_force_then_cylindrical_returns_to_torque() {
    Click(MainRadio(5));
    Click(MainRadio(7));
    Enter(MainEdit(4), QStringLiteral("2000"));
    QCOMPARE(State().Design.F2, 2000.0);
    Click(MainRadio(1));
    // The number is carried over without conversion: 2000 entered as a force becomes a torque of
    // 2000.
    QCOMPARE(State().Design.T1, 2000.0);
    QVERIFY(!State().Design.ForceInput);
    QCOMPARE(LoadRow(), QStringLiteral("T1 [N·m]"));
    // A changed result shows that the new torque entered the calculation, not just the state.
    const QString before = MainLabel(14)->text();
    Enter(MainEdit(4), QStringLiteral("800"));
    QCOMPARE(State().Design.T1, 800.0);
    QVERIFY(MainLabel(14)->text() != before);
}

void Switches::rack_again_after_cylindrical_starts_with_torque() {
    Click(MainRadio(5));
    Click(MainRadio(7));
    Click(MainRadio(1));
    Click(MainRadio(5));
    // The force choice made on the first visit to the rack is not remembered once the cylindrical
    // type has been chosen.
    QVERIFY(MainRadio(6)->isChecked());
    QVERIFY(!State().Design.ForceInput);
    QCOMPARE(LoadRow(), QStringLiteral("T1 [N·m]"));
}

void Switches::bevel_clears_the_helix_angle_for_good() {
    Enter(MainEdit(3), QStringLiteral("15"));
    // With the 15 degree helix angle fH is 690; bevel sets the angle to 0 and fH becomes 770. Both
    // values must then survive the return to cylindrical gears, where the field is enabled again
    // but still reads 0.
    QCOMPARE(State().Design.fH, 690);
    Click(MainRadio(2));
    QCOMPARE(State().Design.beta, 0.0);
    QCOMPARE(State().Design.fH, 770);
    QCOMPARE(State().Design.psi_d1, State().Design.psi_m / State().Design.z1);
    QCOMPARE(State().Design.Scheme, 1);
    QCOMPARE(State().Design.GearingType, 3);
    QCOMPARE(MainLabel(14)->text(), QStringLiteral("7.465"));
    QCOMPARE(MainLabel(47)->text(), QStringLiteral("112.0"));
    Click(MainRadio(1));
    QCOMPARE(State().Design.beta, 0.0);
    QCOMPARE(State().Design.fH, 770);
    QCOMPARE(MainEdit(3)->text(), QStringLiteral("0"));
    QVERIFY(MainEdit(3)->isEnabled());
}

void Switches::back_cone_again_runs_the_whole_bevel_switch() {
    Click(MainRadio(2));
    Click(MainRadio(4));
    // Both entries differ from what the bevel switch sets, so going from midst to back cone must
    // visibly undo them: 60 teeth return to 40 and scheme 5 to 1.
    Enter(MainEdit(2), QStringLiteral("60"));
    Enter(MainEdit(6), QStringLiteral("5"));
    QCOMPARE(State().Design.z2, 60.0);
    Click(MainRadio(3));
    QCOMPARE(State().Design.z2, 40.0);
    QCOMPARE(MainEdit(2)->text(), QStringLiteral("40"));
    QCOMPARE(State().Design.Scheme, 1);
    QCOMPARE(MainEdit(6)->text(), QStringLiteral("1"));
    QCOMPARE(State().Design.VirtualGear, 1);
    QCOMPARE(VisibleControls(), ExpectedView(BackConeView));
}

void Switches::bevel_always_returns_to_the_back_cone() {
    Click(MainRadio(2));
    Click(MainRadio(4));
    // These midst results differ from the 7.465 and 112.0 of the back cone.
    QCOMPARE(MainLabel(14)->text(), QStringLiteral("8.555"));
    QCOMPARE(MainLabel(47)->text(), QStringLiteral("128.3"));
    Click(MainRadio(1));
    Click(MainRadio(2));
    QVERIFY(MainRadio(3)->isChecked());
    QCOMPARE(State().Design.VirtualGear, 1);
    QCOMPARE(VisibleControls(), ExpectedView(BackConeView));
}

void Switches::rack_shows_infinite_teeth_and_cylindrical_restores_them() {
    Click(MainRadio(5));
    // The rack is held as a wheel of 100000 teeth, while the disabled field shows "oo" in place of
    // that number.
    QCOMPARE(State().Design.z2, 100000.0);
    QCOMPARE(MainEdit(2)->text(), QStringLiteral("oo"));
    QCOMPARE(State().Design.Scheme, 3);
    QCOMPARE(MainLabel(14)->text(), QStringLiteral("5.880"));
    Click(MainRadio(1));
    QCOMPARE(State().Design.z2, 40.0);
    QCOMPARE(MainEdit(2)->text(), QStringLiteral("40"));
    QVERIFY(MainEdit(2)->isEnabled());
}

void Switches::force_input_reinterprets_the_load_field() {
    Click(MainRadio(5));
    Click(MainRadio(7));
    // The 500 in the field stays and is now read as newtons, so the result drops from the rack's
    // 5.880 under torque to 1.426.
    QCOMPARE(State().Design.F2, 500.0);
    QVERIFY(State().Design.ForceInput);
    QCOMPARE(MainEdit(4)->text(), QStringLiteral("500"));
    QCOMPARE(MainLabel(14)->text(), QStringLiteral("1.426"));
    ModalCatcher boxes;
    Enter(MainEdit(4), QStringLiteral("0"));
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Invalid input for the force in the rack.\r"
                                                "It must be greater than 0."));
}

void Switches::a_switch_may_leave_z1_above_z2_for_the_next_commit_to_refuse() {
    Click(MainRadio(5));
    // 50 teeth are accepted here because the rack's z2 is 100000. The cylindrical switch then
    // restores z2 to 40 without a message, leaving 50 above 40 until the same value is entered
    // again.
    Enter(MainEdit(1), QStringLiteral("50"));
    ModalCatcher boxes;
    Click(MainRadio(1));
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(State().Design.z2, 40.0);
    QCOMPARE(State().Design.GearingType, 1);
    Enter(MainEdit(1), QStringLiteral("50"));
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(
        boxes.seen[0].text,
        QStringLiteral("Pinion teeth number must be less (or equal) then teeth number of wheel.\r"
                       "The wheel has 40 teeth."));
}

void Switches::a_given_KHbeta_survives_every_switch() {
    Enter(MainEdit(7), QStringLiteral("1.8"));
    // The order matters: 4 is a choice within bevel and 7 one within the rack, so each follows its
    // gearing type.
    for (QRadioButton *b : {MainRadio(2), MainRadio(4), MainRadio(5), MainRadio(7), MainRadio(1)}) {
        Click(b);
        QVERIFY(State().Design.KHbetaGiven);
        QCOMPARE(State().Design.KHbeta, 1.8);
        QCOMPARE(MainEdit(7)->text(), QStringLiteral("1.800"));
    }
}

void Switches::the_checked_gearing_type_runs_nothing_when_clicked() {
    Enter(MainEdit(2), QStringLiteral("60"));
    Enter(MainEdit(6), QStringLiteral("5"));
    Click(MainRadio(1));
    // A real switch would have put back 40 teeth, so the kept 60 and scheme 5 show that the click
    // ran nothing.
    QCOMPARE(State().Design.z2, 60.0);
    QCOMPARE(State().Design.Scheme, 5);
    QCOMPARE(MainEdit(2)->text(), QStringLiteral("60"));
    // Clicked again, with the focus already on it: still checked, and still nothing runs.
    Click(MainRadio(1));
    QVERIFY(MainRadio(1)->isChecked());
    QCOMPARE(State().Design.GearingType, 1);
    Click(MainRadio(2));
    Click(MainRadio(2));
    QVERIFY(MainRadio(2)->isChecked());
    QVERIFY(!MainRadio(1)->isChecked() && !MainRadio(5)->isChecked());
    // Gearing type, virtual gear and load kind are independent groups, so 2, 3 and 6 are checked
    // together.
    QVERIFY(MainRadio(3)->isChecked() && MainRadio(6)->isChecked());
}

void Switches::a_switch_commits_the_field_first_and_a_refusal_stops_it() {
    // The text is typed but not entered; the click on the radio button is what commits it.
    TypeInto(MainEdit(5), QStringLiteral("10"));
    Click(MainRadio(2));
    QCOMPARE(State().Design.psi_m, 10.0);
    QVERIFY(MainRadio(2)->isChecked());
    QCOMPARE(QApplication::focusWidget(), MainRadio(2));
    ModalCatcher boxes;
    TypeInto(MainEdit(5), QStringLiteral("-1"));
    Click(MainRadio(5));
    QTRY_COMPARE(boxes.count(), 1);
    // The refused -1 keeps both the button and the gearing type at bevel.
    QVERIFY(!MainRadio(5)->isChecked());
    QCOMPARE(State().Design.GearingType, 3);
}

void Switches::a_failing_switch_reports_once_and_keeps_the_view_consistent() {
    // A facewidth ratio of 50 is fine for cylindrical gears, but a bevel pair of 20 and 40
    // teeth has no such face width (the cone facewidth ratio would exceed 2).
    Enter(MainEdit(5), QStringLiteral("50"));
    ModalCatcher boxes;
    Click(MainRadio(2));
    QTRY_COMPARE(boxes.count(), 1);
    // QTRY_COMPARE returns as soon as the first box is counted, so the wait gives a second one
    // time to turn up.
    QTest::qWait(50);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Invalid floating point operation."));
    // The switch itself stands although the calculation failed: type and view are both bevel.
    QCOMPARE(State().Design.GearingType, 3);
    QCOMPARE(VisibleControls(), ExpectedView(BackConeView));
    // The program goes on: back to cylindrical gears, which have an estimate.
    Click(MainRadio(1));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(State().Design.GearingType, 1);
}

// Q_OBJECT sits in a .cpp file here, so the generated moc code has to be included after the class
// definition.
GEARMOD_TEST_MAIN(Switches)
#include "test_switches.moc"
