#include "MainWindowFixture.h"
#include "ModalCatcher.h"
#include "TestMain.h"

#include "app/window/Navrh.h"
#include "engine/Global.h"
#include "engine/NumberText.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

#include <vector>

using namespace gearmod;

namespace {

const QString Invalid = QStringLiteral("Invalid floating point operation.");
const QString DivisionByZero = QStringLiteral("Floating point division by zero.");
const QString Overflow = QStringLiteral("Floating point overflow.");

// The facewidth ratio at which the bevel factor 1 - sin(delta1)*psi_m/z1 comes out exactly 0
// for z1 = z2 = 10, the double nearest to 10*sqrt(2) that makes it so.
constexpr const char *ZeroFactorPsiM = "14.142135623730951";

// What the user does: click a radio button, or type a text into a field and press Enter.
struct Step {
    int radioButton; // 0 for a field
    int field;
    const char *text;
};

Step Click(int radioButton) {
    return {radioButton, 0, ""};
}
Step Type(int field, const char *text) {
    return {0, field, text};
}

struct Case {
    const char *name;
    std::vector<Step> before;
    Step failing;
    QString message;
    // Sound values afterwards, and the governing module and face width they must show.
    std::vector<Step> after;
    const char *mn;
    const char *b;
};

QLineEdit *Field(int n) {
    return MainEdits()[static_cast<std::size_t>(n - 1)];
}

QRadioButton *Radio(int n) {
    QRadioButton *buttons[] = {MainRadio(1), MainRadio(2), MainRadio(3), MainRadio(4),
                               MainRadio(5), MainRadio(6), MainRadio(7)};
    return buttons[n - 1];
}

void Do(const Step &step) {
    if (step.radioButton != 0) {
        QTest::mouseClick(Radio(step.radioButton), Qt::LeftButton);
    } else {
        Enter(Field(step.field), QString::fromLatin1(step.text));
    }
    QVERIFY(WaitForMainWindow());
}

// The seven controls that ShowResults writes, in its order.
QStringList ShownResults() {
    return {MainLabel(6)->text(), MainLabel(10)->text(), MainLabel(14)->text(), MainEdit(6)->text(),
            MainEdit(7)->text(),  MainLabel(47)->text(), MainLabel(46)->text()};
}

QStringList FormattedDesign() {
    auto fixed = [](double v, int d) { return QString::fromStdString(FormatFixed(v, 5, d)); };
    return {fixed(State().Design.mn_bend, 3),
            fixed(State().Design.mn_cont, 3),
            fixed(State().Design.mn, 3),
            QString::fromStdString(FormatInteger(State().Design.Scheme)),
            fixed(State().Design.KHbeta, 3),
            fixed(State().Design.b, 1),
            fixed(State().Design.psi_L, 3)};
}

// Radio buttons: 1 cylindrical, 2 bevel, 4 bevel at the midst of the width, 5 rack, 7 force.
// Fields: 1 z1, 2 z2, 3 helix angle, 4 load, 5 psi_m, 8 KA. The results afterwards are those
// of the worked examples: cylindrical, helical (15 degrees), bevel at the back cone and at the
// midst of the width, the rack with the torque 500 N·m and with the force 500 N.
// clang-format off
const std::vector<Case> Cases = {
    {"cylindrical, helix angle 100 degrees: logarithm of a negative number",
     {}, Type(3, "100"), Invalid,
     {Type(3, "15")}, "5.885", " 88.3"},
    {"torque 1e308 with KA 2: overflow",
     {Type(8, "2")}, Type(4, "1e308"), Overflow,
     {Type(4, "500"), Type(8, "1.5")}, "6.730", "101.0"},
    {"bevel at the back cone, psi_m 50: cone ratio above 2",
     {Click(2)}, Type(5, "50"), Invalid,
     {Type(5, "15")}, "7.465", "112.0"},
    {"bevel at the midst of the width, psi_m 50: cone ratio above 2",
     {Click(2), Click(4)}, Type(5, "50"), Invalid,
     {Type(5, "15")}, "8.555", "128.3"},
    {"bevel at the back cone, z1 = z2 = 10 with psi_m 15: cone ratio above 2",
     {Click(2), Type(1, "10")}, Type(2, "10"), Invalid,
     {Type(2, "40"), Type(1, "20")}, "7.465", "112.0"},
    {"bevel at the back cone, cone ratio exactly 2: division by zero",
     {Click(2), Type(5, ZeroFactorPsiM), Type(1, "10")}, Type(2, "10"), DivisionByZero,
     {Type(2, "40"), Type(1, "20"), Type(5, "15")}, "7.465", "112.0"},
    {"bevel at the midst of the width, cone ratio exactly 2: division by zero",
     {Click(2), Click(4), Type(5, ZeroFactorPsiM), Type(1, "10")}, Type(2, "10"),
     DivisionByZero,
     {Type(2, "40"), Type(1, "20"), Type(5, "15")}, "8.555", "128.3"},
    {"rack with the torque, helix angle 100 degrees",
     {Click(5)}, Type(3, "100"), Invalid,
     {Type(3, "0")}, "5.880", " 88.2"},
    {"rack with the force, helix angle 100 degrees: square root of a negative number",
     {Click(5), Click(7)}, Type(3, "100"), Invalid,
     {Type(3, "0")}, "1.426", " 21.4"},
    {"rack with the force 1e306: overflow",
     {Click(5), Click(7)}, Type(4, "1e306"), Overflow,
     {Type(4, "500")}, "1.426", " 21.4"},
};
// clang-format on

} // namespace

class FloatErrors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { StartProgram(); }
    void cleanup() { EndProgram(); }

    void a_failing_pass_shows_the_error_box_keeps_the_results_and_the_program_goes_on_data();
    void a_failing_pass_shows_the_error_box_keeps_the_results_and_the_program_goes_on();
    void after_a_failed_switch_the_field_at_fault_can_still_be_reached();
};

void FloatErrors::
    a_failing_pass_shows_the_error_box_keeps_the_results_and_the_program_goes_on_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < Cases.size(); ++i) {
        QTest::newRow(Cases[i].name) << static_cast<int>(i);
    }
}

void FloatErrors::a_failing_pass_shows_the_error_box_keeps_the_results_and_the_program_goes_on() {
    QFETCH(int, index);
    const Case &c = Cases[static_cast<std::size_t>(index)];
    ModalCatcher boxes;
    for (const Step &step : c.before) {
        Do(step);
    }
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(boxes.count(), 0);
    const QStringList before = ShownResults();

    Do(c.failing);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes.seen[0].caption, TForm1::ApplicationTitle());
    QCOMPARE(boxes.seen[0].text, c.message);
    QCOMPARE(ShownResults(), before);
    // The accepted value stays in its field.
    QCOMPARE(Field(c.failing.field)->text(), QString::fromLatin1(c.failing.text));

    for (const Step &step : c.after) {
        Do(step);
    }
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(MainLabel(14)->text(), QString::fromLatin1(c.mn));
    QCOMPARE(MainLabel(47)->text(), QString::fromLatin1(c.b));
    QCOMPARE(ShownResults(), FormattedDesign());
}

// A switch whose pass fails leaves a design that fails every pass until psi_m is put right. A
// field whose own value is sound but whose commit runs such a pass must not hold the focus, or
// the user can never get to psi_m.
void FloatErrors::after_a_failed_switch_the_field_at_fault_can_still_be_reached() {
    ModalCatcher boxes;
    Do(Type(5, "50")); // sound for a cylindrical pair
    Do(Click(2));      // the bevel pair: psi_L above 2
    QCOMPARE(boxes.count(), 1);
    QVERIFY(MainRadio(2)->isChecked());
    QTest::mouseClick(MainEdit(9), Qt::LeftButton);
    QVERIFY(WaitForMainWindow());
    // Left untouched, the bending limit is no input and runs no pass; a sound limit typed in
    // is committed, and its pass fails for psi_m's sake without holding the focus.
    QTest::keyClick(MainEdit(9), Qt::Key_Tab);
    QVERIFY(WaitForMainWindow());
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(QApplication::focusWidget(), MainEdit(10));
    TypeInto(MainEdit(9), QStringLiteral("300"));
    QTest::keyClick(MainEdit(9), Qt::Key_Tab);
    QVERIFY(WaitForMainWindow());
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(QApplication::focusWidget(), MainEdit(10));
    QTest::mouseClick(MainEdit(5), Qt::LeftButton);
    QVERIFY(WaitForMainWindow());
    QCOMPARE(QApplication::focusWidget(), MainEdit(5));
    Do(Type(5, "15"));
    QCOMPARE(MainLabel(14)->text(), QStringLiteral("7.465"));
    QCOMPARE(MainLabel(47)->text(), QStringLiteral("112.0"));
}

GEARMOD_TEST_MAIN(FloatErrors)
#include "test_float_errors.moc"
