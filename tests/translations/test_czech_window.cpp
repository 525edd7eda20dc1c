#include "Announcements.h"
#include "CzechTexts.h"
#include "HtmlTable.h"
#include "MainControls.h"
#include "MainWindowFixture.h"
#include "MainWindowSeam.h"
#include "ModalCatcher.h"
#include "TestMain.h"

#include "app/look/Announcer.h"
#include "app/look/Translation.h"

#include <QAccessible>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <utility>

using namespace gearmod;

namespace {

// What the user meets in Czech, as the translation words it: a few texts of each path written
// out, to tell that the path shows the translation.
// clang-format off
// The refusals of the pinion's teeth: the message, then the reason.
const QString RefusedZ1 = QStringLiteral("Neplatné zadání počtu zubů pastorku z1.");
const QString AtLeast4 = QStringLiteral("Musí být alespoň 4.");
const QString UseThePoint = QStringLiteral("Použijte desetinnou tečku: 20.5.");
const QString NotANumber = QStringLiteral("„abc“ není číslo.");
const QString Empty = QStringLiteral("Pole je prázdné.");
const QString RefusalCaption = QStringLiteral("  Chyba !");
const QString FloatingPoint = QStringLiteral("Neplatná operace v pohyblivé řádové čárce.");
// What a reader is told of the pinion's field and of the governing module at start.
const QString PinionField = QStringLiteral("Počet zubů pastorku z1");
const QString ModuleRead = QStringLiteral("Modul 6.730 mm; normalizovaný modul 8 v řadě 1, 7 v řadě 2");
const QString ConeOutside = QStringLiteral("Poměrná šířka kuželového ozubení 0.671, mimo rozsah 0.25 až 0.35");
const QString ReportCopied = QStringLiteral("Protokol zkopírován");
// The report copied: a heading and a row of the plain text, and the row in the HTML table.
const QString InputsHeading = QStringLiteral("\t\t\t\t\tZadání předběžného odhadu:");
const QString ContactRow = QStringLiteral("\t\t\tModul z dotyku         \t\t\t\t 6.730\t\t[mm]");
const QStringList ContactCells = {QStringLiteral("Modul z dotyku"),
                                  QStringLiteral("6.730"), QStringLiteral("[mm]")};
// clang-format on

// The English texts and the decimal commas among shown texts, in words for a failure.
QString Faults(const QStringList &shown) {
    QStringList faults = Czech().EnglishIn(shown);
    for (const QString &text : DecimalCommas(shown)) {
        faults.append(QStringLiteral("a decimal comma in \"%1\"").arg(text));
    }
    return faults.join(QStringLiteral("\n"));
}

} // namespace

// The main window under a Czech desktop (the run's environment asks for Czech): its refusals,
// its floating-point error box, what it tells a reader and the report it copies speak the
// translation, with no English text of the program left where the translation has its own,
// and every number with its decimal point.
class CzechWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(UseDesktopLanguage(), "the environment asks for Czech; the program took English");
        QVERIFY2(Czech().Error().isEmpty(), qPrintable(Czech().Error()));
        qInfo("The translation renders %lld English texts otherwise", Czech().Count());
    }
    void init() { StartProgram(); }
    void cleanup() { EndProgram(); }

    // A refused text brings up the box with its message and its reason in Czech; a comma is
    // refused with the advice of a point, the number written with one.
    void a_refusal_says_in_czech_why() {
        ModalCatcher catcher;
        // clang-format off
        // typed       the reason
        const std::pair<const char *, QString> cases[] = {
            {"3.99",   AtLeast4},
            {"20,5",   UseThePoint},
            {"abc",    NotANumber},
            {"",       Empty},
        };
        // clang-format on
        for (const auto &[typed, reason] : cases) {
            const int before = catcher.count();
            Enter(MainEdit(1), QString::fromUtf8(typed));
            QVERIFY(WaitForMainWindow());
            QCOMPARE(catcher.count(), before + 1);
            const ModalCatcher::Seen &box = catcher.seen.last();
            QCOMPARE(box.text, RefusedZ1 + QLatin1Char('\r') + reason);
            QCOMPARE(box.caption, RefusalCaption);
            const QStringList shown = QStringList{box.caption, box.text} + box.buttons;
            QVERIFY2(Czech().EnglishIn(shown).isEmpty(),
                     qPrintable(Czech().EnglishIn(shown).join(u'\n')));
        }
        // The field's own texts and every other text of the window after the refusals.
        const QStringList shown = WindowTexts(Windows().Form1);
        QVERIFY2(Faults(shown).isEmpty(), qPrintable(Faults(shown)));
    }

    void the_floating_point_error_box_is_czech() {
        ModalCatcher catcher;
        Enter(MainEdit(3), QStringLiteral("100"));
        QVERIFY(WaitForMainWindow());
        QCOMPARE(catcher.count(), 1);
        QCOMPARE(catcher.lastText(), FloatingPoint);
        const ModalCatcher::Seen &box = catcher.seen.last();
        const QStringList shown = QStringList{box.caption, box.text} + box.buttons;
        QVERIFY2(Faults(shown).isEmpty(), qPrintable(Faults(shown)));
    }

    // What a reader is given of the window, and told as the results change.
    void a_reader_hears_czech() {
        QCOMPARE(Spoken(MainEdit(1)), PinionField);
        QCOMPARE(Spoken(MainLabel(14)), ModuleRead);
        Announcements heard;
        QTest::mouseClick(MainRadio(2), Qt::LeftButton); // bevel gears: the cone ratio shown
        QTRY_COMPARE(heard.told.size(), 2);
        QCOMPARE(heard.told.at(1), ConeOutside);
        QVERIFY2(Faults(heard.told).isEmpty(), qPrintable(Faults(heard.told)));
        const QStringList shown = WindowTexts(Windows().Form1);
        QVERIFY2(Faults(shown).isEmpty(), qPrintable(Faults(shown)));
    }

    // Ctrl+C copies the report in Czech, as plain text and as an HTML table, and tells a reader.
    void the_copied_report_is_czech() {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        Announcements heard;
        QTest::mouseClick(MainEdit(4), Qt::LeftButton);
        QTest::keyClick(MainEdit(4), Qt::Key_C, Qt::ControlModifier);
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasText() && data->hasHtml());
        const QStringList lines = data->text().split(QLatin1Char('\n'));
        QVERIFY2(lines.contains(InputsHeading), qPrintable(data->text()));
        QVERIFY2(lines.contains(ContactRow), qPrintable(data->text()));
        QVERIFY2(Faults(lines).isEmpty(), qPrintable(Faults(lines)));
        const QList<QStringList> rows = HtmlTable(data->html());
        QVERIFY2(rows.contains(ContactCells), qPrintable(data->html()));
        QStringList cells;
        for (const QStringList &row : rows) {
            cells += row;
        }
        QVERIFY2(Faults(cells).isEmpty(), qPrintable(Faults(cells)));
        QTRY_VERIFY(heard.told.contains(ReportCopied));
    }
};

GEARMOD_TEST_MAIN(CzechWindow)
#include "test_czech_window.moc"
