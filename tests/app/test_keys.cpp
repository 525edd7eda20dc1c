// The main window for a user of the keyboard: Enter and the keypad's Enter press the focused
// button as Space does, and Shift+F1 (What's This) shows the tooltip of the focused field, also
// after the tooltip has changed; the module values' What's This follows their tooltips too.

#include "MainWindowFixture.h"
#include "TestMain.h"
#include "app/pages/Moduly.h"

#include <QWhatsThis>
#include <QtTest>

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
            if (Tabulka_modulu->isVisible()) {
                opened << QString::fromLatin1(Tabulka_modulu->metaObject()->className());
                Tabulka_modulu->hide();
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
        QCOMPARE(Design.z1, 25);
        QCOMPARE(QApplication::focusWidget(), z1);
        QTest::qWait(30); // long enough for the catcher to see a window, had one opened
        QCOMPARE(catcher.count(), 0);
        QVERIFY(!Tabulka_modulu->isVisible());
    }

    // The load field reads the force once the rack carries a force: its tooltip changes, and
    // What's This follows.
    void shift_f1_shows_the_tooltip_of_the_focused_field_data() {
        QTest::addColumn<int>("switchTo");
        QTest::addColumn<int>("field");
        for (int field = 1; field <= 11; ++field) {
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
