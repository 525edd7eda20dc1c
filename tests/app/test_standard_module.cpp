#include "MainControls.h"
#include "MainWindowFixture.h"
#include "MainWindowSeam.h"
#include "ModalCatcher.h"
#include "TestMain.h"

#include "app/look/Announcer.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cmath>

using namespace gearmod;

namespace {

const QString AtStartBend =
    QStringLiteral("Standard normal module at least 4.079 mm: 5 (rank 1), 4.5 (rank 2)");
const QString AtStartContact =
    QStringLiteral("Standard normal module at least 6.730 mm: 8 (rank 1), 7 (rank 2)");
// The governing module's tooltip also tells what the pair gets with each standard module.
const QString AtStartModule =
    AtStartContact +
    QStringLiteral("\nWith 8 (rank 1): b 120.0 mm, d1 160.000 mm, d2 320.000 mm, a 240.000 mm\n"
                   "  bending 13.3 % of σFP, contact 77.2 % of σHP\n"
                   "With 7 (rank 2): b 105.0 mm, d1 140.000 mm, d2 280.000 mm, a 210.000 mm\n"
                   "  bending 19.8 % of σFP, contact 94.3 % of σHP");

QLineEdit *TorqueField() {
    return MainEdit(4);
}

// The torque that brings a module to `target`: the modules grow with the cube root of the
// torque, from `atDefault`, their value at the default torque.
QString TorqueFor(double target, double atDefault) {
    // The cube undoes the cube root: 4.5 from 4.079 needs 500 × 1.1032³, about 671. Seventeen
    // significant digits carry the double through the text field unchanged.
    return QString::number(500 * std::pow(target / atDefault, 3), 'g', 17);
}

// Points the mouse at the middle of a label and waits as the user does: whatever tooltip comes
// up, or "" when none does.
QString ToolTipWhereThePointerRests(QLabel *label) {
    // A tooltip being hidden stays up for a moment: wait until it is gone.
    QToolTip::hideText();
    // The text returned on failure matches no expected tooltip, so a leftover one fails the
    // comparison instead of passing for the new one.
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) {
        return QStringLiteral("(an earlier tooltip stays up)");
    }
    QTest::mouseMove(label, label->rect().center());
    // A tooltip appears only after a delay, hence the wait; where none is expected, the full two
    // seconds pass.
    const bool cameUp = QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000);
    QString shown = cameUp ? QToolTip::text() : QString();
    QToolTip::hideText();
    // Off the label again, onto one without a tooltip, so that the next rest is a new one.
    QTest::mouseMove(MainLabel(3));
    return shown;
}

} // namespace

class StandardModule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        StartProgram();
        QCOMPARE(State().Design.T1, 500.0);
    }
    void cleanup() { EndProgram(); }

    void the_start_up_results_offer_their_standard_modules() {
        QCOMPARE(MainLabel(6)->text(), QStringLiteral("4.079"));
        QCOMPARE(MainLabel(6)->toolTip(), AtStartBend);
        for (int label : {10, 14}) {
            QCOMPARE(MainLabel(label)->text(), QStringLiteral("6.730"));
        }
        QCOMPARE(MainLabel(10)->toolTip(), AtStartContact);
        QCOMPARE(MainLabel(14)->toolTip(), AtStartModule);
    }

    void a_module_offers_the_standard_modules_at_or_above_its_shown_value_data() {
        QTest::addColumn<int>("label"); // 6 from bending, 10 from contact (and 14, the larger)
        QTest::addColumn<double>("target");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("hint");
        const auto hint = [](const char *text) {
            return QStringLiteral("Standard normal module at least ") + QString::fromLatin1(text);
        };
        // clang-format off
        QTest::newRow("exactly one of rank 1")   << 6 << 4.0    << "4.000"   << hint("4.000 mm: 4 (rank 1), 4.5 (rank 2)");
        QTest::newRow("exactly one of rank 2")   << 6 << 4.5    << "4.500"   << hint("4.500 mm: 5 (rank 1), 4.5 (rank 2)");
        QTest::newRow("just above one")          << 6 << 4.001  << "4.001"   << hint("4.001 mm: 5 (rank 1), 4.5 (rank 2)");
        QTest::newRow("shown rounded onto one")  << 6 << 3.9996 << "4.000"   << hint("4.000 mm: 4 (rank 1), 4.5 (rank 2)");
        QTest::newRow("three decimals of rank 2") << 6 << 1.1   << "1.100"   << hint("1.100 mm: 1.25 (rank 1), 1.125 (rank 2)");
        QTest::newRow("below the smallest")      << 6 << 0.04   << "0.040"   << hint("0.040 mm: 0.05 (rank 1), 0.055 (rank 2)");
        QTest::newRow("above rank 2 only")       << 6 << 95.0   << "95.000"  << hint("95.000 mm: 100 (rank 1), none (rank 2 ends at 90)");
        QTest::newRow("above both ranks")        << 6 << 120.0  << "120.00"  << hint("120.00 mm: none (rank 1 ends at 100), none (rank 2 ends at 90)");
        QTest::newRow("from contact, governing") << 10 << 9.0   << "9.000"   << hint("9.000 mm: 10 (rank 1), 9 (rank 2)");
        // clang-format on
    }

    void a_module_offers_the_standard_modules_at_or_above_its_shown_value() {
        QFETCH(int, label);
        QFETCH(double, target);
        QFETCH(QString, shown);
        QFETCH(QString, hint);
        const double atDefault = label == 6 ? State().Design.mn_bend : State().Design.mn_cont;
        Enter(TorqueField(), TorqueFor(target, atDefault));
        QVERIFY(!MainWindowSeam::PassFailed());
        QCOMPARE(MainLabel(label)->text(), shown);
        QCOMPARE(MainLabel(label)->toolTip(), hint);
        if (label == 10) {
            QCOMPARE(MainLabel(14)->text(), shown);
            QVERIFY2(MainLabel(14)->toolTip().startsWith(hint + QLatin1Char('\n')),
                     qPrintable(MainLabel(14)->toolTip()));
            QVERIFY(MainLabel(6)->text() != shown);
        }
    }

    void a_failed_pass_offers_no_standard_module_until_a_pass_finishes() {
        {
            ModalCatcher catcher;
            Enter(MainEdit(3), QStringLiteral("100"));
            QTRY_COMPARE(catcher.count(), 1);
            QCOMPARE(catcher.seen[0].icon, QMessageBox::Critical);
        }
        QVERIFY(WaitForMainWindow());
        QVERIFY(MainWindowSeam::PassFailed());
        for (int label : {6, 10, 14}) {
            QVERIFY2(MainLabel(label)->toolTip().isEmpty(), qPrintable(QString::number(label)));
        }
        QCOMPARE(ToolTipWhereThePointerRests(MainLabel(6)), QString());

        Enter(MainEdit(3), QStringLiteral("0"));
        QVERIFY(!MainWindowSeam::PassFailed());
        QCOMPARE(MainLabel(6)->toolTip(), AtStartBend);
        QCOMPARE(MainLabel(10)->toolTip(), AtStartContact);
        QCOMPARE(MainLabel(14)->toolTip(), AtStartModule);
    }

    void the_tooltip_comes_up_where_the_user_rests_the_pointer() {
        QCOMPARE(ToolTipWhereThePointerRests(MainLabel(6)), AtStartBend);
        Enter(TorqueField(), TorqueFor(95, State().Design.mn_bend));
        QCOMPARE(ToolTipWhereThePointerRests(MainLabel(6)),
                 QStringLiteral("Standard normal module at least 95.000 mm: 100 (rank 1), none "
                                "(rank 2 ends at 90)"));
        QVERIFY(MainLabel(14)->toolTip().startsWith(QStringLiteral("Standard normal module")));
        QCOMPARE(ToolTipWhereThePointerRests(MainLabel(14)), MainLabel(14)->toolTip());
    }

    void the_governing_module_tells_its_standard_modules_and_what_they_give_in_every_view_data() {
        QTest::addColumn<QList<int>>("switches"); // the radio buttons clicked to reach the view
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("rank1"); // the line of rank 1 in the tooltip
        // Worked out by hand (the engine's tests give the figures): b = psi_m*m, d1 =
        // z1*m/cos(beta), d2, a; de1 = z1*m and Re = de1/(2 sin(delta1)) for a bevel pair.
        // clang-format off
        QTest::newRow("cylindrical") << QList<int>{}
            << "Module 6.730 mm; standard 8 rank 1, 7 rank 2"
            << "With 8 (rank 1): b 120.0 mm, d1 160.000 mm, d2 320.000 mm, a 240.000 mm\n  bending 13.3 % of σFP, contact 77.2 % of σHP";
        QTest::newRow("bevel at the back cone") << QList<int>{2}
            << "Module 7.465 mm; standard 8 rank 1, 9 rank 2"
            << "With 8 (rank 1): b 120.0 mm, de1 160.000 mm, Re 178.885 mm\n  bending 24.3 % of σFP, contact 90.1 % of σHP";
        QTest::newRow("bevel at the midst of the width") << QList<int>{2, 4}
            << "Module 8.555 mm; standard 10 rank 1, 9 rank 2"
            << "With 10 (rank 1): b 150.0 mm, de1 200.000 mm, Re 223.607 mm\n  bending 18.7 % of σFP, contact 79.1 % of σHP";
        QTest::newRow("rack with the torque") << QList<int>{5}
            << "Module 5.880 mm; standard 6 rank 1, 7 rank 2"
            << "With 6 (rank 1): b 90.0 mm, d1 120.000 mm\n  bending 31.4 % of σFP, contact 97.0 % of σHP";
        QTest::newRow("rack with the force") << QList<int>{5, 7}
            << "Module 1.426 mm; standard 1.5 rank 1, 1.75 rank 2"
            << "With 1.5 (rank 1): b 22.5 mm, d1 30.000 mm\n  bending 30.2 % of σFP, contact 95.0 % of σHP";
        // clang-format on
    }

    // The governing module is read with its standard modules, and its tooltip, which a reader
    // reads as its description, tells the geometry and the shares of the allowed stresses with
    // each of them; a reader is told the standard modules with a new module.
    void the_governing_module_tells_its_standard_modules_and_what_they_give_in_every_view() {
        QFETCH(QList<int>, switches);
        QFETCH(QString, reading);
        QFETCH(QString, rank1);
        MainWindowSeam::ReaderListens(true);
        for (const int radio : switches) {
            QTest::mouseClick(MainRadio(radio), Qt::LeftButton);
        }
        QLabel *module = MainLabel(14);
        QCOMPARE(module->accessibleName(), reading);
        const QStringList lines = module->toolTip().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines[0].startsWith(QStringLiteral("Standard normal module at least ")));
        QCOMPARE(lines[1] + QLatin1Char('\n') + lines[2], rank1);
        QVERIFY(lines[3].startsWith(QStringLiteral("With ")));
        QVERIFY(lines[3].contains(QStringLiteral("(rank 2)")));
        QVERIFY(lines[4].startsWith(QStringLiteral("  bending ")));
        QCOMPARE(module->accessibleDescription(), module->toolTip());
        if (!switches.isEmpty()) {
            // The change of gearing type was told with the module's standard modules.
            const auto told = [&reading] {
                const QList<Announcer *> announcers = Windows().Form1->findChildren<Announcer *>();
                return std::any_of(announcers.begin(), announcers.end(), [&reading](const auto *a) {
                    return a->accessibleName() == reading;
                });
            };
            QTRY_VERIFY(told());
        }
    }
};

GEARMOD_TEST_MAIN(StandardModule)
#include "test_standard_module.moc"
