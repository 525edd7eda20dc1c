#include "Announcements.h"
#include "MainWindowFixture.h"
#include "MainWindowSeam.h"
#include "TestMain.h"

#include "app/look/Announcer.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"
#include "engine/Inputs.h"
#include "engine/Presentation.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QToolTip>
#include <QWhatsThis>

#include <tuple>
#include <vector>

using namespace gearmod;

namespace {

QAccessible::Role RoleOf(QWidget *w) {
    return QAccessible::queryAccessibleInterface(w)->role();
}

// An announcement as a screen reader hears it: a notification with the text it shows with;
// anything else that shows as one is marked.
QString AsNotification(QWidget *shown) {
    return RoleOf(shown) == QAccessible::Notification
               ? Spoken(shown)
               : QStringLiteral("not a notification: ") + Spoken(shown);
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

// Every object that assistive technology reaches below an interface, as it walks the children.
QList<QAccessibleInterface *> Below(QAccessibleInterface *face) {
    QList<QAccessibleInterface *> found;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface *child = face->child(i);
        found << child << Below(child);
    }
    return found;
}

QString ReadingOf(Role role) {
    return QString::fromStdString(Present(State().Design).Result(role).Reading.English());
}

// Every field is named and described by its rule in the present state, and its tooltip, shown
// where the pointer rests on it, is that description.
void ExpectFieldsSpeakTheirRules() {
    for (int n = 1; n <= static_cast<int>(FieldCount); ++n) {
        QLineEdit *field = MainEdit(n);
        QCOMPARE(Spoken(field), QString::fromStdString(FieldName(n, State().Design).English()));
        QCOMPARE(Spoken(field, QAccessible::Description),
                 QString::fromStdString(FieldHint(n, State().Design).English()));
        QCOMPARE(ShownToolTip(field),
                 QString::fromStdString(FieldHint(n, State().Design).English()));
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
            for (QWidget *w : Windows().Form1->findChildren<QWidget *>()) {
                if (w->window() != Windows().Form1 || w->focusPolicy() == Qt::NoFocus) {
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
        // The three buttons of the material table say which field each is beside.
        QCOMPARE(Spoken(MainButton(1)),
                 QStringLiteral("Choose: opens the material table for the surface hardness"));
        QCOMPARE(Spoken(MainButton(6)),
                 QStringLiteral("Choose: opens the material table for the fatigue bending limit"));
        QCOMPARE(Spoken(MainButton(7)),
                 QStringLiteral("Choose: opens the material table for the fatigue contact limit"));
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

    // Each result reads as its name, value and unit, and a module as well offers its standard
    // modules beside it, as its tooltip does.
    void results_read_as_their_names_and_values_and_offer_the_standard_modules() {
        // clang-format off
        // label  reading                         description
        const std::vector<std::tuple<int, const char *, const char *>> results = {
            { 6,  "Module from bending 4.079 mm", "Standard normal module at least 4.079 mm: 5 (rank 1), 4.5 (rank 2)"},
            {10,  "Module from contact 6.730 mm", "Standard normal module at least 6.730 mm: 8 (rank 1), 7 (rank 2)"},
            {14,  "Module 6.730 mm; standard 8 rank 1, 7 rank 2", "Standard normal module at least 6.730 mm: 8 (rank 1), 7 (rank 2)\n"
                                                                "With 8 (rank 1): b 120.0 mm, d1 160.000 mm, d2 320.000 mm, a 240.000 mm\n  bending 13.3 % of σFP, contact 77.2 % of σHP\n"
                                                                "With 7 (rank 2): b 105.0 mm, d1 140.000 mm, d2 280.000 mm, a 210.000 mm\n  bending 19.8 % of σFP, contact 94.3 % of σHP"},
            {47,  "Face width 101.0 mm",          ""},
        };
        // clang-format on
        for (const auto &[label, reading, description] : results) {
            QCOMPARE(Spoken(MainLabel(label)), QString::fromUtf8(reading));
            QCOMPARE(Spoken(MainLabel(label), QAccessible::Description),
                     QString::fromUtf8(description));
        }

        // The cone facewidth ratio says what its blinking says.
        Click(MainRadio(2));
        QCOMPARE(Spoken(MainLabel(46)), QStringLiteral("Cone facewidth ratio ") +
                                            MainLabel(46)->text().trimmed() +
                                            QStringLiteral(", outside 0.25 to 0.35"));
        Enter(MainEdit(5), QStringLiteral("7"));
        QCOMPARE(Spoken(MainLabel(46)), QStringLiteral("Cone facewidth ratio 0.313"));

        // A failed pass offers no standard module; the values shown are still read.
        Click(MainRadio(1));
        const QString shown = Spoken(MainLabel(14));
        {
            ModalCatcher box;
            Enter(MainEdit(3), QStringLiteral("100"));
            QTRY_COMPARE(box.count(), 1);
        }
        QVERIFY(WaitForMainWindow());
        // The value is read as it was, without the standard modules that were read with it.
        QVERIFY2(shown.contains(QStringLiteral("; standard ")), qPrintable(shown));
        QCOMPARE(Spoken(MainLabel(14)), shown.left(shown.indexOf(QLatin1Char(';'))));
        QCOMPARE(Spoken(MainLabel(14), QAccessible::Description), QString());
        Enter(MainEdit(3), QStringLiteral("0"));
        QVERIFY(Spoken(MainLabel(14), QAccessible::Description)
                    .startsWith(QStringLiteral("Standard normal module at least")));
    }

    // The window reads as a window, its panels as groups, and the glyphs beside the fields and
    // the symbols and units of the results are not read: the fields' names and the results'
    // readings say them.
    void the_window_is_read_as_a_window_of_named_controls_without_their_glyphs() {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(Windows().Form1);
        QCOMPARE(window->role(), QAccessible::Window);
        for (const int panel : {1, 2, 3, 4}) {
            QCOMPARE(RoleOf(MainPanel(panel)), QAccessible::Grouping);
        }
        QSet<QObject *> read;
        for (QAccessibleInterface *face : Below(window)) {
            QAccessibleInterface *parent = face->parent();
            QCOMPARE(parent->child(parent->indexOfChild(face)), face);
            read << face->object();
        }
        for (const int glyph :
             {4, 5, 7, 12, 13, 15, 17, 20, 21, 22, 27, 28, 29, 30, 33, 34, 35, 39, 40, 45, 48}) {
            QVERIFY2(!read.contains(MainLabel(glyph)), qPrintable(MainLabel(glyph)->text()));
        }
        // What the window says besides its controls: its headings, captions and units, and the
        // results.
        for (const int label : {1, 2, 3, 16, 41, 42, 43, 44, 50, 6, 10, 14, 46, 47}) {
            QVERIFY2(read.contains(MainLabel(label)), qPrintable(MainLabel(label)->text()));
        }
        for (QWidget *control : Windows().Form1->findChildren<QWidget *>()) {
            if (control->focusPolicy() != Qt::NoFocus && control->window() == Windows().Form1) {
                QVERIFY2(read.contains(control), qPrintable(control->objectName()));
            }
        }
    }

    // A reader hears the governing module once after each change that alters it, the cone
    // ratio's warning each time the ratio shown leaves its range, and once that it came back;
    // a switch that makes several passes is one change.
    void a_reader_hears_a_new_module_and_the_ratio_leaving_its_range_once_a_change() {
        Announcements heard(AsNotification);
        Enter(MainEdit(5), QStringLiteral("10"));
        QTRY_COMPARE(heard.told, QStringList{ReadingOf(Role::Module)});
        // The same value again, and a field that does not move the module, tell nothing.
        Enter(MainEdit(5), QStringLiteral("10"));
        Enter(MainEdit(1), QStringLiteral("20"));
        QTest::qWait(20);
        QCOMPARE(heard.told.size(), 1);

        heard.told.clear();
        Click(MainRadio(2)); // bevel gears: the virtual gear and the torque switch along
        QTRY_COMPARE(heard.told.size(), 2);
        QCOMPARE(heard.told, (QStringList{ReadingOf(Role::Module),
                                          QStringLiteral("Cone facewidth ratio 0.447, outside "
                                                         "0.25 to 0.35")}));
        // Still outside: no new warning; back inside and out again: a new one.
        heard.told.clear();
        for (const char *ratio : {"12", "7", "15"}) {
            Enter(MainEdit(5), QString::fromLatin1(ratio));
            QCoreApplication::processEvents(); // each Enter is an event of its own
        }
        QTRY_COMPARE(heard.told.size(), 5);
        QCOMPARE(heard.told.count(QStringLiteral("Cone facewidth ratio 0.313, within 0.25 to "
                                                 "0.35")),
                 1);
        QCOMPARE(heard.told.last(),
                 QStringLiteral("Cone facewidth ratio 0.671, outside 0.25 to 0.35"));
        QCOMPARE(heard.told.count(QStringLiteral("Cone facewidth ratio 0.671, outside 0.25 to "
                                                 "0.35")),
                 1);
        // At the midst of the width the ratio is not shown, and warns of nothing.
        heard.told.clear();
        Click(MainRadio(4));
        QCoreApplication::processEvents();
        Enter(MainEdit(5), QStringLiteral("16"));
        QTRY_COMPARE(heard.told.size(), 2);
        for (const QString &told : heard.told) {
            QVERIFY2(told.startsWith(QStringLiteral("Module ")), qPrintable(told));
        }
    }

    // The help that Shift+F1 shows in its popup is told as a notification, once each time.
    void shift_f1_tells_a_reader_the_help_of_the_field_in_focus() {
        // While no reader listens, nothing is told.
        MainEdit(4)->setFocus();
        QTest::keyClick(MainEdit(4), Qt::Key_F1, Qt::ShiftModifier);
        QWhatsThis::hideText();
        QCOMPARE(Windows().Form1->findChildren<Announcer *>(), QList<Announcer *>{});

        Announcements heard(AsNotification);
        for (const int n : {11, 11, 4}) {
            MainEdit(n)->setFocus();
            QTest::keyClick(MainEdit(n), Qt::Key_F1, Qt::ShiftModifier);
            QWhatsThis::hideText();
        }
        const QString hardness = QString::fromStdString(FieldHint(11, State().Design).English());
        QCOMPARE(heard.told,
                 (QStringList{hardness, hardness,
                              QString::fromStdString(FieldHint(4, State().Design).English())}));
        // F1 alone or with Control shows nothing and tells nothing.
        heard.told.clear();
        QTest::keyClick(MainEdit(4), Qt::Key_F1);
        QTest::keyClick(MainEdit(4), Qt::Key_F1, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(heard.told, QStringList{});
    }

    // An option chosen by its accelerator is checked by the time it has the focus, so that a
    // reader told of the focus hears it as selected; the field left is committed first.
    void an_option_chosen_by_its_accelerator_is_checked_when_it_takes_the_focus() {
        Windows().Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Windows().Form1));
        for (const auto &[key, radio] : {std::pair{Qt::Key_B, 2}, std::pair{Qt::Key_R, 5},
                                         std::pair{Qt::Key_F, 7}, std::pair{Qt::Key_C, 1}}) {
            QRadioButton *option = MainRadio(radio);
            bool checkedOnFocus = false;
            class OnFocus : public QObject {
            public:
                explicit OnFocus(bool &seen) : seen_(seen) {}

            protected:
                bool eventFilter(QObject *watched, QEvent *event) override {
                    if (event->type() == QEvent::FocusIn) {
                        seen_ = static_cast<QRadioButton *>(watched)->isChecked();
                    }
                    return false;
                }

            private:
                bool &seen_;
            } onFocus(checkedOnFocus);
            option->installEventFilter(&onFocus);
            MainEdit(1)->setFocus();
            QTest::keyClick(Windows().Form1, key, Qt::AltModifier);
            QTRY_VERIFY2(option->isChecked(), qPrintable(option->objectName()));
            option->removeEventFilter(&onFocus);
            QVERIFY2(option->hasFocus(), qPrintable(option->objectName()));
            QVERIFY2(checkedOnFocus, qPrintable(option->objectName()));
        }
        QCOMPARE(State().Design.GearingType, 1);
    }

    void pictures_are_named_for_what_they_show() {
        for (int n = 1; n <= 15; ++n) {
            QVERIFY(!Spoken(MainImage(n)).isEmpty());
            QCOMPARE(RoleOf(MainImage(n)), QAccessible::Graphic);
        }
        QVERIFY(Spoken(MainImage(1)).startsWith(QStringLiteral("m n equals f F times the cube")));
        QCOMPARE(Spoken(MainImage(12)), Spoken(MainImage(11)));
    }
};

GEARMOD_TEST_MAIN(Accessibility)
#include "test_accessibility.moc"
