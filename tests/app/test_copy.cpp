#include "HtmlTable.h"
#include "MainControls.h"
#include "MainWindowFixture.h"
#include "MainWindowSeam.h"
#include "ModalCatcher.h"
#include "TestMain.h"

#include "app/look/Announcer.h"
#include "app/tables/MaterialGrid.h"
#include "app/tables/Materialy.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"
#include "engine/Report.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace gearmod;

namespace {

QClipboard *Clipboard() {
    return QGuiApplication::clipboard();
}

// The report as the print has it, as one plain text: each line ended by a line feed.
QString ReportText(const std::string &material = {}) {
    QString text;
    for (const std::string &line :
         ReportLines(State().Design, Windows().Form1->windowTitle().toStdString(), material)) {
        text += QString::fromStdString(line) + QLatin1Char('\n');
    }
    return text;
}

// A translation of the report's words: two written out, every other one in ‹ › marks.
class CzechReport : public QTranslator {
public:
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *source, const char * /*disambiguation*/,
                      int /*n*/) const override {
        if (QByteArray(context) != "Report") {
            return {};
        }
        if (QByteArray(source) == "Gearing Type") {
            return QStringLiteral("Druh soukolí");
        }
        if (QByteArray(source) == "Standard module rank %1") {
            return QStringLiteral("Modul %1. řady");
        }
        return QStringLiteral("‹%1›").arg(QString::fromUtf8(source));
    }
};

// The text put on the clipboard before the action, to tell whether the action copied.
const QString Untouched = QStringLiteral("what was on the clipboard before");

// Answers the popup menu that an action opens with the entry of that text: the entries seen.
QStringList ChooseFromMenu(const QString &entry, const std::function<void()> &open) {
    QStringList entries;
    bool answered = false;
    auto *timer = new QTimer(Windows().Form1);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, Windows().Form1, [&, timer] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator()) {
                entries << action->text();
            }
            if (action->text() == entry) {
                chosen = action;
            }
        }
        menu->close();
        if (chosen != nullptr) {
            chosen->trigger();
        }
        answered = true;
    });
    timer->start();
    open();
    if (!QTest::qWaitFor([&answered] { return answered; })) {
        return {QStringLiteral("(no menu came up)")};
    }
    return entries;
}

} // namespace

class Copy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        StartProgram();
        Clipboard()->setText(Untouched);
    }
    void cleanup() { EndProgram(); }

    // Ctrl+C in a field without selected text copies the report: as plain text, the lines of
    // the print, tabs and all; as an HTML table of label, value and unit.
    void ctrl_c_in_a_field_without_a_selection_copies_the_report() {
        QTest::mouseClick(MainEdit(4), Qt::LeftButton);
        QVERIFY(!MainEdit(4)->hasSelectedText());
        QTest::keyClick(MainEdit(4), Qt::Key_C, Qt::ControlModifier);
        const QMimeData *data = Clipboard()->mimeData();
        QVERIFY(data->hasText() && data->hasHtml());
        QCOMPARE(data->text(), ReportText());
        QVERIFY(data->text().contains(
            QStringLiteral("\t\t\tModule from contact    \t\t\t\t 6.730\t\t[mm]\n")));

        const QList<QStringList> rows = HtmlTable(data->html());
        const QStringList lines = data->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const auto textLines = std::count_if(
            lines.begin(), lines.end(), [](const QString &l) { return !l.trimmed().isEmpty(); });
        QCOMPARE(rows.size(), textLines);
        for (const QStringList &row : {
                 QStringList{QStringLiteral("Inputs to Preliminary Estimation :")},
                 QStringList{QStringLiteral("Torque in the pinion T1"), QStringLiteral("500"),
                             QStringLiteral("[N\u00B7m]")},
                 QStringList{QStringLiteral("Module from contact"), QStringLiteral("6.730"),
                             QStringLiteral("[mm]")},
                 QStringList{QStringLiteral("Standard modules for the estimate :")},
                 QStringList{QStringLiteral("Standard module rank 1"), QStringLiteral("8.000"),
                             QStringLiteral("[mm]")},
                 QStringList{QStringLiteral("Contact stress of σHP"), QStringLiteral("77.2"),
                             QStringLiteral("[%]")},
             }) {
            QVERIFY2(rows.contains(row), qPrintable(row.join(QLatin1Char('|'))));
        }
        // A rich-text reader collapses the blanks of the heading, as HTML does.
        QCOMPARE(rows.first(), QStringList{Windows().Form1->windowTitle().simplified()});
        // Row for row the report's: each row of label, value and unit three cells, each row of
        // one text one cell.
        QList<QStringList> expected;
        for (const ReportBlock &block :
             ReportRows(State().Design, Windows().Form1->windowTitle().toStdString())) {
            for (const ReportRow &row : block.rows) {
                QStringList cells;
                for (const Phrase *cell : {&row.label, &row.value, &row.unit}) {
                    cells << QString::fromStdString(cell->English()).simplified();
                }
                if (row.IsText() && !cells.first().isEmpty()) {
                    expected << QStringList{cells.first()};
                } else if (!row.IsText()) {
                    expected << cells;
                }
            }
        }
        QCOMPARE(rows, expected);
        // The focus stays where it was.
        QCOMPARE(QApplication::focusWidget(), MainEdit(4));
    }

    // A key held down copies once: its repeats copy nothing.
    void a_held_ctrl_c_copies_once() {
        QTest::mouseClick(MainEdit(4), Qt::LeftButton);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QString(), true);
        QApplication::sendEvent(MainEdit(4), &repeat);
        QCOMPARE(Clipboard()->text(), Untouched);
        QTest::keyClick(MainEdit(4), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard()->text(), ReportText());
    }

    // A field with text selected copies that text, as a field does.
    void ctrl_c_in_a_field_with_selected_text_copies_the_text() {
        QTest::mouseClick(MainEdit(3), Qt::LeftButton);
        QTest::keyClick(MainEdit(3), Qt::Key_Tab); // Tab selects the next field's text
        QCOMPARE(QApplication::focusWidget(), MainEdit(4));
        QVERIFY(MainEdit(4)->hasSelectedText());
        QTest::keyClick(MainEdit(4), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard()->text(), QStringLiteral("500"));
    }

    // Wherever else the focus stands, Ctrl+C copies the report.
    void ctrl_c_on_a_button_copies_the_report() {
        QTest::mouseClick(MainEdit(11), Qt::LeftButton);
        QTest::keyClick(MainEdit(11), Qt::Key_Tab);
        QWidget *button = QApplication::focusWidget();
        QVERIFY(qobject_cast<QPushButton *>(button) != nullptr);
        QTest::keyClick(button, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard()->text(), ReportText());
        QCOMPARE(QApplication::focusWidget(), button);
    }

    // A right click on the window outside the fields opens its menu with Copy; a field keeps
    // its own menu.
    void copy_in_the_window_menu_copies_the_report_and_a_field_keeps_its_menu() {
        QWindow *window = Windows().Form1->windowHandle();
        const QStringList entries = ChooseFromMenu(QStringLiteral("&Copy"), [window] {
            QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier,
                              MainLabel(1)->mapTo(Windows().Form1, MainLabel(1)->rect().center()));
        });
        QCOMPARE(entries, QStringList{QStringLiteral("&Copy")});
        QCOMPARE(Clipboard()->text(), ReportText());

        Clipboard()->setText(Untouched);
        const QStringList fieldEntries = ChooseFromMenu(QString(), [window] {
            QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier,
                              MainEdit(5)->mapTo(Windows().Form1, MainEdit(5)->rect().center()));
        });
        QVERIFY2(fieldEntries.size() > 1, qPrintable(fieldEntries.join(QLatin1Char('|'))));
        QCOMPARE(Clipboard()->text(), Untouched);
    }

    // After a failed pass the copy refuses as "&Print" does; a refused field refuses first.
    void a_failed_estimate_and_a_refused_field_copy_nothing() {
        ModalCatcher boxes;
        Enter(MainEdit(3), QStringLiteral("100"));
        QTRY_COMPARE(boxes.count(), 1);
        QVERIFY(WaitForMainWindow());
        // The angle whose estimate failed holds the focus; the copy from there refuses.
        QTRY_COMPARE(QApplication::focusWidget(), MainEdit(3));
        QVERIFY(!MainEdit(3)->hasSelectedText());
        QTest::keyClick(MainEdit(3), Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(boxes.count(), 2);
        QCOMPARE(boxes.seen[1].icon, QMessageBox::Critical);
        QCOMPARE(boxes.seen[1].text, QStringLiteral("Invalid floating point operation."));
        QCOMPARE(Clipboard()->text(), Untouched);
        QVERIFY(WaitForMainWindow());
        Enter(MainEdit(3), QStringLiteral("0"));
        const int before = boxes.count();

        TypeInto(MainEdit(1), QStringLiteral("abc"));
        QTest::keyClick(MainEdit(1), Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(boxes.count(), before + 1);
        QCOMPARE(boxes.seen.last().text,
                 QStringLiteral("Invalid input for the number teeth of the pinion z1.\r"
                                "'abc' is not a number."));
        QCOMPARE(Clipboard()->text(), Untouched);
        QTRY_COMPARE(QApplication::focusWidget(), MainEdit(1));
        // Typed and not yet committed, a sound value is committed first and copied with it.
        TypeInto(MainEdit(1), QStringLiteral("25"));
        QTest::keyClick(MainEdit(1), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(State().Design.z1, 25.0);
        QCOMPARE(Clipboard()->text(), ReportText());
        QVERIFY(Clipboard()->text().contains(QStringLiteral("Pinion teeth number z1\t\t\t\t25\n")));
    }

    void a_reader_hears_that_the_report_was_copied() {
        MainWindowSeam::ReaderListens(true);
        QTest::mouseClick(MainEdit(1), Qt::LeftButton);
        QTest::keyClick(MainEdit(1), Qt::Key_C, Qt::ControlModifier);
        const QList<Announcer *> announcers = Windows().Form1->findChildren<Announcer *>();
        QVERIFY(std::any_of(announcers.begin(), announcers.end(), [](const Announcer *a) {
            return a->accessibleName() == QStringLiteral("Report copied") && a->isVisible();
        }));
    }

    // The report on the clipboard is in the user's language, its values and units as they are:
    // the lines with the translated labels at their widths, the table with them in its cells.
    void the_report_is_copied_in_the_users_language() {
        CzechReport czech;
        QVERIFY(QCoreApplication::installTranslator(&czech));
        QTest::mouseClick(MainEdit(4), Qt::LeftButton);
        QTest::keyClick(MainEdit(4), Qt::Key_C, Qt::ControlModifier);
        QCoreApplication::removeTranslator(&czech);
        const QMimeData *data = Clipboard()->mimeData();
        const QStringList lines = data->text().split(QLatin1Char('\n'));
        QVERIFY2(
            lines.contains(QStringLiteral("\t\t\tDruh soukolí          \t\t\t\t‹Cylindrical›")),
            qPrintable(data->text()));
        QVERIFY(lines.contains(QStringLiteral("\t\t\t\t\t‹Inputs to Preliminary Estimation :›")));
        QVERIFY(lines.contains(QStringLiteral("\t\t\tKA                    \t\t\t\t\t1.500")));
        QVERIFY(
            lines.contains(QStringLiteral("\t\t\tModul 1. řady         \t\t\t\t 8.000\t\t[mm]")));
        QCOMPARE(lines.at(5), QStringLiteral("\t\t\t\t") + Windows().Form1->windowTitle());
        const QList<QStringList> rows = HtmlTable(data->html());
        QVERIFY(rows.contains(QStringList{QStringLiteral("‹Torque in the pinion T1›"),
                                          QStringLiteral("500"), QStringLiteral("[N·m]")}));
        QVERIFY(rows.contains(QStringList{QStringLiteral("Modul 1. řady"), QStringLiteral("8.000"),
                                          QStringLiteral("[mm]")}));
        // Without the translation, the English again.
        QTest::keyClick(MainEdit(4), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard()->text(), ReportText());
    }

    // The material picked in the material table is named in the report while the design holds
    // its hardness and fatigue limits.
    void the_report_names_the_material_from_the_table_while_its_values_stand() {
        const QString named =
            QStringLiteral("\t\t\tMaterial from the table: 14 220, case hardened\n");
        bool picked = false;
        auto *timer = new QTimer(Windows().Form1);
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, Windows().Form1, [timer, &picked] {
            if (QApplication::activeModalWidget() != Windows().Materialova_tabulka) {
                return;
            }
            timer->stop();
            timer->deleteLater();
            // Row 40 picked from the keyboard: down the rows to it, and Enter.
            MaterialGrid *grid = Windows().Materialova_tabulka->Grid();
            for (int step = 0; step < 60 && grid->Row() < 40; ++step) {
                QTest::keyClick(grid, Qt::Key_Down);
            }
            QTest::keyClick(grid, Qt::Key_Return);
            picked = true;
        });
        timer->start();
        QTest::mouseClick(MainButton(1), Qt::LeftButton);
        QTRY_VERIFY(picked);
        QVERIFY(WaitForMainWindow());
        QCOMPARE(MainEdit(11)->text(), QStringLiteral("650"));
        QCOMPARE(MainEdit(10)->text(), QStringLiteral("1270"));

        const auto copied = [] {
            QTest::mouseClick(MainEdit(1), Qt::LeftButton);
            QTest::keyClick(MainEdit(1), Qt::Key_C, Qt::ControlModifier);
            return Clipboard()->text();
        };
        QVERIFY2(copied().contains(named), qPrintable(Clipboard()->text()));
        QCOMPARE(Clipboard()->text(), ReportText("14 220, case hardened"));
        // In Czech its treatment as the Czech table shows it.
        {
            QTranslator czech;
            QVERIFY(czech.load(QStringLiteral(":/i18n/gearmod_cs.qm")));
            QVERIFY(QCoreApplication::installTranslator(&czech));
            const QString text = copied();
            QCoreApplication::removeTranslator(&czech);
            QVERIFY2(text.contains(QStringLiteral(
                         "\t\t\tMateriál z tabulky: 14 220, cementováno a kaleno\n")),
                     qPrintable(text));
        }
        QVERIFY(copied().contains(named));
        Enter(MainEdit(11), QStringLiteral("640"));
        QVERIFY(!copied().contains(QStringLiteral("Material")));
        Enter(MainEdit(11), QStringLiteral("650"));
        QVERIFY(copied().contains(named));
    }
};

GEARMOD_TEST_MAIN(Copy)
#include "test_copy.moc"
