// The main window for a user of the keyboard: Enter and the keypad's Enter press the focused
// button as Space does, and Shift+F1 (What's This) shows the tooltip of the focused field, also
// after the tooltip has changed; the module values' What's This follows their tooltips too. The
// desktop's standard keys: Ctrl+P prints, Ctrl+Q ends and F1 opens the help of the field in
// focus, each after the field is committed, and not at all when it refuses its text.

#include "MainWindowFixture.h"
#include "MainWindowSeam.h"
#include "TestMain.h"
#include "app/pages/Moduly.h"
#include "engine/Inputs.h"

#include <QTemporaryDir>
#include <QWhatsThis>
#include <QtTest>

#include <functional>

using namespace gearmod;

namespace {

// The What's This popup that is open, if any.
QWidget *WhatsThisPopup() {
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->inherits("QWhatsThat")) {
            return window;
        }
    }
    return nullptr;
}

// What the open popup shows, closing it.
QImage TakePopup() {
    QWidget *popup = WhatsThisPopup();
    if (popup == nullptr) {
        return {};
    }
    QImage shown = popup->grab().toImage();
    QWhatsThis::hideText();
    // A popup that stays open is no answer.
    if (!QTest::qWaitFor([] { return WhatsThisPopup() == nullptr; })) {
        return {};
    }
    return shown;
}

// The popup that What's This shows for a text, as the user would see it for a control.
QImage PopupOf(const QString &text, QWidget *control) {
    QWhatsThis::showText(control->mapToGlobal(QPoint(0, 0)), text, control);
    return TakePopup();
}

// Runs a key of the main window inside the program's event loop, as a user presses it, and
// returns how the loop ended: 0 when the program ended, 3 when it was still running half a second
// after the key.
int RunInProgram(const std::function<void()> &press) {
    QTimer::singleShot(0, Windows().Form1, [press] {
        press();
        QTimer::singleShot(500, Windows().Form1, [] { QApplication::exit(3); });
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [] { QApplication::exit(1); });
    watchdog.start(10000);
    return QApplication::exec();
}

const QString RefusalCaption = QStringLiteral("  Error !");

} // namespace

class Keys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { StartProgram(); }
    void cleanup() { EndProgram(); }

    void enter_presses_the_focused_button_as_space_does_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("window");
        // clang-format off
        QTest::newRow("Choose of VHV")        << 1  << "gearmod::TMaterialova_tabulka";
        QTest::newRow("Help of psi_m")        << 2  << "gearmod::THelp_1";
        QTest::newRow("Choose of the scheme") << 3  << "gearmod::TPudorysne_schema";
        QTest::newRow("Help of KHbeta")       << 4  << "gearmod::THelp_3";
        QTest::newRow("Help of KA")           << 5  << "gearmod::THelp_4";
        QTest::newRow("Choose of SigmaFlim0") << 6  << "gearmod::TMaterialova_tabulka";
        QTest::newRow("Choose of SigmaHlim0") << 7  << "gearmod::TMaterialova_tabulka";
        QTest::newRow("Modules")              << 10 << "gearmod::TTabulka_modulu";
        // clang-format on
    }
    void enter_presses_the_focused_button_as_space_does() {
        QFETCH(int, button);
        QFETCH(QString, window);
        QPushButton *pushed = MainButton(button);
        const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_Space, Qt::NoModifier},
            {Qt::Key_Return, Qt::NoModifier},
            {Qt::Key_Enter, Qt::KeypadModifier},
        };
        for (const auto &[key, modifiers] : keys) {
            pushed->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), pushed);
            ModalCatcher catcher;
            QTest::keyClick(pushed, key, modifiers);
            // A modal window has come and gone within the key; the module table stays open.
            QStringList opened;
            for (const ModalCatcher::Seen &seen : catcher.seen) {
                opened << seen.className;
            }
            if (Windows().Tabulka_modulu->isVisible()) {
                opened << QString::fromLatin1(Windows().Tabulka_modulu->metaObject()->className());
                Windows().Tabulka_modulu->hide();
            }
            QCOMPARE(opened, QStringList{window});
            QVERIFY(WaitForMainWindow());
        }
    }

    void a_held_enter_presses_once() {
        QPushButton *help = MainButton(2);
        help->setFocus(Qt::TabFocusReason);
        ModalCatcher catcher;
        QTest::keyPress(help, Qt::Key_Return);
        QCOMPARE(catcher.count(), 1);
        QVERIFY(WaitForMainWindow());
        // The repeats of the held key.
        for (int repeat = 0; repeat < 3; ++repeat) {
            QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                            true);
            QApplication::sendEvent(help, &again);
        }
        QTest::keyRelease(help, Qt::Key_Return);
        QCOMPARE(catcher.count(), 1);
    }

    void enter_in_a_field_commits_it_and_presses_no_button() {
        QLineEdit *z1 = MainEdit(1);
        z1->setFocus(Qt::TabFocusReason);
        ModalCatcher catcher;
        Enter(z1, QStringLiteral("25"));
        QCOMPARE(State().Design.z1, 25);
        QCOMPARE(QApplication::focusWidget(), z1);
        QTest::qWait(30); // long enough for the catcher to see a window, had one opened
        QCOMPARE(catcher.count(), 0);
        QVERIFY(!Windows().Tabulka_modulu->isVisible());
    }

    // The load field reads the force once the rack carries a force: its tooltip changes, and
    // What's This follows.
    void shift_f1_shows_the_tooltip_of_the_focused_field_data() {
        QTest::addColumn<int>("switchTo");
        QTest::addColumn<int>("field");
        for (int field = 1; field <= static_cast<int>(FieldCount); ++field) {
            QTest::newRow(qPrintable(QStringLiteral("cylindrical, Edit%1").arg(field)))
                << 0 << field;
        }
        QTest::newRow("rack force, Edit4") << 7 << 4;
    }
    void shift_f1_shows_the_tooltip_of_the_focused_field() {
        QFETCH(int, switchTo);
        QFETCH(int, field);
        QLineEdit *edit = MainEdit(field);
        const QString before = edit->toolTip();
        if (switchTo != 0) {
            QTest::mouseClick(MainRadio(5), Qt::LeftButton);
            QTest::mouseClick(MainRadio(switchTo), Qt::LeftButton);
            QVERIFY(edit->toolTip() != before);
        }
        QVERIFY(!edit->toolTip().isEmpty());
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), edit);

        QTest::keyClick(edit, Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(WhatsThisPopup() != nullptr);
        const QImage shown = TakePopup();
        QCOMPARE(shown, PopupOf(edit->toolTip(), edit));
        QVERIFY(shown != PopupOf(before + QStringLiteral(" and more"), edit));
    }

    // Ctrl+P with a text typed but not yet committed into a field: the field is committed
    // first, and then the report is printed. The design fails before (bevel gears with a
    // facewidth ratio of 50), so that a print before the commit would refuse the failed design
    // with its error box; the commit mends it, and the print goes on to the printing service,
    // here one that cannot be reached, whose box offers to save the report as PDF instead.
    void ctrl_p_commits_the_field_in_focus_then_prints() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QByteArray server = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", QFile::encodeName(folder.path() + QStringLiteral("/none.sock")));
        const auto restore = qScopeGuard([&server] { qputenv("CUPS_SERVER", server); });
        ModalCatcher boxes;
        Enter(MainEdit(5), QStringLiteral("50"));
        QTest::mouseClick(MainRadio(2), Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
        QVERIFY(MainWindowSeam::PassFailed());
        QVERIFY(WaitForMainWindow());

        QTest::mouseClick(MainEdit(5), Qt::LeftButton);
        QVERIFY(WaitForMainWindow());
        TypeInto(MainEdit(5), QStringLiteral("15"));
        QTest::keyClick(MainEdit(5), Qt::Key_P, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.count(), 2, 10000);
        QCOMPARE(State().Design.psi_m, 15.0);
        QVERIFY(!MainWindowSeam::PassFailed());
        QVERIFY2(boxes.seen[1].buttons.contains(QStringLiteral("Save as PDF\u2026")),
                 qPrintable(boxes.seen[1].text));
        QVERIFY(WaitForMainWindow());
        QCOMPARE(QApplication::focusWidget(), MainEdit(5));
        QTest::qWait(100); // a box more would show up in this time
        QCOMPARE(boxes.count(), 2);
    }

    // Ctrl+Q ends the program as "End" does, the field in focus committed first.
    void ctrl_q_commits_the_field_in_focus_then_ends() {
        TypeInto(MainEdit(1), QStringLiteral("25"));
        QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
        QCOMPARE(RunInProgram([] { QTest::keyClick(MainEdit(1), Qt::Key_Q, Qt::ControlModifier); }),
                 0);
        QCOMPARE(quitting.count(), 1);
        QCOMPARE(State().Design.z1, 25.0);
    }

    // F1 opens the help window of the field in focus where its row has one, after committing
    // the field, and gives the focus back to the field; elsewhere it does nothing.
    void f1_opens_the_help_of_the_field_in_focus_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");   // typed before F1, and committed by it
        QTest::addColumn<QString>("window"); // empty: none
        // clang-format off
        QTest::newRow("psi_m")         << 5  << "20"  << "gearmod::THelp_1";
        QTest::newRow("KHbeta")        << 7  << "1.200" << "gearmod::THelp_3";
        QTest::newRow("KA")            << 8  << "1.25" << "gearmod::THelp_4";
        QTest::newRow("z1")            << 1  << "21"  << "";
        QTest::newRow("z2")            << 2  << "41"  << "";
        QTest::newRow("beta")          << 3  << "10"  << "";
        QTest::newRow("T1")            << 4  << "600" << "";
        QTest::newRow("scheme")        << 6  << "4"   << "";
        QTest::newRow("SigmaFlim0")    << 9  << "410" << "";
        QTest::newRow("SigmaHlim0")    << 10 << "710" << "";
        QTest::newRow("VHV")           << 11 << "210" << "";
        // clang-format on
    }
    void f1_opens_the_help_of_the_field_in_focus() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, window);
        QLineEdit *edit = MainEdit(field);
        TypeInto(edit, text);
        const QStringList before = MainWindowState();
        ModalCatcher catcher;
        QTest::keyClick(edit, Qt::Key_F1);
        QTest::qWait(50); // long enough for the catcher to see a window, had one opened
        QStringList opened;
        for (const ModalCatcher::Seen &seen : catcher.seen) {
            opened << seen.className;
        }
        QCOMPARE(opened, window.isEmpty() ? QStringList() : QStringList{window});
        QVERIFY(WaitForMainWindow());
        QCOMPARE(QApplication::focusWidget(), edit);
        // With its help opened the field is committed, the typed value in the design state;
        // elsewhere nothing is done, and nothing committed.
        QCOMPARE(MainWindowState() != before, !window.isEmpty());
        QCOMPARE(edit->text(), text);
    }

    // The repeats of a held F1 open the help window no second time.
    void a_held_f1_opens_the_help_once() {
        QLineEdit *psi = MainEdit(5);
        psi->setFocus(Qt::TabFocusReason);
        ModalCatcher catcher;
        QTest::keyPress(psi, Qt::Key_F1);
        QTRY_COMPARE(catcher.count(), 1);
        QVERIFY(WaitForMainWindow());
        for (int repeat = 0; repeat < 3; ++repeat) {
            QKeyEvent again(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(psi, &again);
        }
        QTest::keyRelease(psi, Qt::Key_F1);
        QTest::qWait(50);
        QCOMPARE(catcher.count(), 1);
    }

    // F1 with the focus on a button, even the Help button of a row, opens nothing.
    void f1_elsewhere_opens_nothing() {
        for (int button : {2, 4, 5, 8}) {
            MainButton(button)->setFocus(Qt::TabFocusReason);
            ModalCatcher catcher;
            QTest::keyClick(MainButton(button), Qt::Key_F1);
            QTest::qWait(50);
            QCOMPARE(catcher.count(), 0);
        }
    }

    // A refused text stops each key: the field's box, the focus kept in the field, and nothing
    // printed, opened or ended, at every attempt.
    void a_refused_field_stops_the_standard_keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+P") << int(Qt::Key_P) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier);
        QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier);
    }
    void a_refused_field_stops_the_standard_keys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QByteArray server = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", QFile::encodeName(folder.path() + QStringLiteral("/none.sock")));
        const auto restore = qScopeGuard([&server] { qputenv("CUPS_SERVER", server); });
        const QString moduleBefore = MainLabel(14)->text();
        ModalCatcher boxes;
        TypeInto(MainEdit(5), QStringLiteral("1,5"));
        for (int attempt = 1; attempt <= 2; ++attempt) {
            QCOMPARE(RunInProgram([key, modifiers] {
                         QTest::keyClick(MainEdit(5), Qt::Key(key),
                                         Qt::KeyboardModifiers(modifiers));
                     }),
                     3);
            QCOMPARE(boxes.count(), attempt);
            QCOMPARE(boxes.seen.last().caption, RefusalCaption);
            QCOMPARE(boxes.seen.last().className, QStringLiteral("QMessageBox"));
            QVERIFY(WaitForMainWindow());
            QCOMPARE(QApplication::focusWidget(), MainEdit(5));
            QCOMPARE(MainEdit(5)->text(), QStringLiteral("1,5"));
            QCOMPARE(MainLabel(14)->text(), moduleBefore);
        }
    }

    // The module values take no focus; What's This shows their standard modules when asked of
    // them (What's This mode, a click), and follows their tooltips from pass to pass.
    void the_module_values_whats_this_follows_their_standard_modules() {
        QLabel *module = MainLabel(14);
        const QString before = module->toolTip();
        Enter(MainEdit(4), QStringLiteral("2000"));
        QVERIFY(module->toolTip() != before);
        QWhatsThis::enterWhatsThisMode();
        QTest::mouseClick(module, Qt::LeftButton);
        QVERIFY(WhatsThisPopup() != nullptr);
        const QImage shown = TakePopup();
        QCOMPARE(shown, PopupOf(module->toolTip(), module));
    }
};

GEARMOD_TEST_MAIN(Keys)
#include "test_keys.moc"
