#include "MainWindowFixture.h"

#include "app/window/Navrh.h"
#include "engine/Global.h"
#include "engine/Inputs.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

using namespace gearmod;

namespace {

// What assistive technology reads of a control.
QString Spoken(QWidget *w, QAccessible::Text text = QAccessible::Name) {
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
    return face != nullptr ? face->text(text) : QString();
}

QAccessible::Role RoleOf(QWidget *w) {
    return QAccessible::queryAccessibleInterface(w)->role();
}

// The tooltip as the user meets it: the pointer rests on the control.
QString ShownToolTip(QWidget *w) {
    QToolTip::hideText();
    const QPoint centre = w->rect().center();
    QHelpEvent rest(QEvent::ToolTip, centre, w->mapToGlobal(centre));
    QApplication::sendEvent(w, &rest);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

void Click(QWidget *w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

// Every field is named and described by its rule in the present state, and its tooltip, shown
// where the pointer rests on it, is that description.
void ExpectFieldsSpeakTheirRules() {
    for (int n = 1; n <= 11; ++n) {
        QLineEdit *field = MainEdit(n);
        QCOMPARE(Spoken(field), QString::fromStdString(FieldName(n)));
        QCOMPARE(Spoken(field, QAccessible::Description), QString::fromStdString(FieldHint(n)));
        QCOMPARE(ShownToolTip(field), QString::fromStdString(FieldHint(n)));
    }
}

} // namespace

class Accessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { StartProgram(); }
    void cleanup() {
        QToolTip::hideText();
        EndProgram();
    }

    void every_control_that_takes_the_focus_is_named_in_every_view() {
        const auto expectAllNamed = [] {
            for (QWidget *w : Form1->findChildren<QWidget *>()) {
                if (w->window() != Form1 || w->focusPolicy() == Qt::NoFocus) {
                    continue;
                }
                QVERIFY2(!Spoken(w).trimmed().isEmpty(), qPrintable(w->objectName()));
            }
        };
        expectAllNamed();
        for (const int radio : {2, 4, 5, 7, 1}) {
            Click(MainRadio(radio));
            expectAllNamed();
        }
    }

    void buttons_say_what_they_open_and_switches_their_group() {
        QCOMPARE(Spoken(MainButton(1)), QStringLiteral("Choose: opens the material table"));
        QCOMPARE(Spoken(MainButton(6)), Spoken(MainButton(1)));
        QCOMPARE(Spoken(MainButton(3)),
                 QStringLiteral("Choose: opens the transmission scheme picker"));
        QCOMPARE(Spoken(MainButton(2)),
                 QStringLiteral("Help: opens the help on the facewidth ratio"));
        QCOMPARE(Spoken(MainButton(10)),
                 QStringLiteral("Modules: shows the table of normal modules"));
        QCOMPARE(Spoken(MainRadio(1)), QStringLiteral("Cylindrical"));
        QCOMPARE(Spoken(MainRadio(1), QAccessible::Description), QStringLiteral("Gearing type"));
        QCOMPARE(Spoken(MainRadio(4)), QStringLiteral("At midst of the width"));
        QCOMPARE(Spoken(MainRadio(7), QAccessible::Description), QStringLiteral("Load input"));
        // The accelerator stays the button's own.
        QAccessibleActionInterface *actions =
            QAccessible::queryAccessibleInterface(MainButton(8))->actionInterface();
        QVERIFY(actions != nullptr);
        QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList{QKeySequence(Qt::ALT | Qt::Key_P).toString()});
    }

    void the_fields_speak_their_rules_and_follow_the_load_and_the_rack() {
        ExpectFieldsSpeakTheirRules();
        QCOMPARE(Spoken(MainEdit(1)), QStringLiteral("Pinion teeth number z1"));

        Click(MainRadio(5));
        Click(MainRadio(7));
        QCOMPARE(Spoken(MainEdit(4)), QStringLiteral("Force in the rack F2"));
        QVERIFY(MainEdit(4)->toolTip().contains(QStringLiteral("[N]")));
        // The rack's field is disabled, and still says what it holds.
        QVERIFY(!MainEdit(2)->isEnabled());
        QCOMPARE(Spoken(MainEdit(2)), QStringLiteral("Rack teeth number"));
        ExpectFieldsSpeakTheirRules();

        // Back to gears: the torque and the wheel's teeth again.
        Click(MainRadio(2));
        QCOMPARE(Spoken(MainEdit(4)), QStringLiteral("Torque in the pinion T1"));
        QCOMPARE(Spoken(MainEdit(2)), QStringLiteral("Wheel teeth number z2"));
        ExpectFieldsSpeakTheirRules();
    }

    void results_are_described_by_their_values_and_the_standard_modules() {
        QCOMPARE(Spoken(MainLabel(6), QAccessible::Description),
                 QStringLiteral("4.079 mm\nStandard normal module at least 4.079 mm: 5 (rank 1), "
                                "4.5 (rank 2)"));
        QCOMPARE(Spoken(MainLabel(47), QAccessible::Description), QStringLiteral("101.0 mm"));

        // The cone facewidth ratio says what its blinking says.
        Click(MainRadio(2));
        QCOMPARE(Spoken(MainLabel(46), QAccessible::Description),
                 MainLabel(46)->text().trimmed() + QStringLiteral(", outside 0.25 to 0.35"));
        Enter(MainEdit(5), QStringLiteral("7"));
        QCOMPARE(Spoken(MainLabel(46), QAccessible::Description), QStringLiteral("0.313"));

        // A failed pass offers no standard module; the values shown are still read.
        Click(MainRadio(1));
        const QString shown = MainLabel(14)->text().trimmed();
        {
            ModalCatcher box;
            Enter(MainEdit(3), QStringLiteral("100"));
            QTRY_COMPARE(box.count(), 1);
        }
        QVERIFY(WaitForMainWindow());
        QCOMPARE(Spoken(MainLabel(14), QAccessible::Description), shown + QStringLiteral(" mm"));
        Enter(MainEdit(3), QStringLiteral("0"));
        QVERIFY(Spoken(MainLabel(14), QAccessible::Description)
                    .contains(QStringLiteral("Standard normal module at least")));
    }

    void results_and_pictures_are_named_for_what_they_show() {
        QCOMPARE(Spoken(MainLabel(6)), QStringLiteral("Module from bending"));
        QCOMPARE(Spoken(MainLabel(10)), QStringLiteral("Module from contact"));
        QCOMPARE(Spoken(MainLabel(14)), QStringLiteral("Module"));
        QCOMPARE(Spoken(MainLabel(47)), QStringLiteral("Face width"));
        QCOMPARE(Spoken(MainLabel(46)), QStringLiteral("Cone facewidth ratio"));
        for (int n = 1; n <= 15; ++n) {
            QVERIFY(!Spoken(MainImage(n)).isEmpty());
            QCOMPARE(RoleOf(MainImage(n)), QAccessible::Graphic);
        }
        QVERIFY(Spoken(MainImage(1)).startsWith(QStringLiteral("m n equals f F times the cube")));
        QCOMPARE(Spoken(MainImage(12)), Spoken(MainImage(11)));
    }
};

QTEST_MAIN(Accessibility)
#include "test_accessibility.moc"
