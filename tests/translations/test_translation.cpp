#include "MainControls.h"
#include "MainWindowFixture.h"
#include "ModalCatcher.h"
#include "TestMain.h"

#include "app/look/Translation.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

using namespace gearmod;

// The language the program takes from the desktop. The choice itself is a table; what Qt reads
// from the environment, and what the program installs then, is tested under the environments
// that ctest gives each run of this program (GEARMOD_TEST_LANGUAGE names the language that the
// run's environment asks for, "cs" or "en").
class Translation : public QObject {
    Q_OBJECT

    bool czech_ = false;

private Q_SLOTS:
    void initTestCase() { czech_ = UseDesktopLanguage(); }

    void czechFirst_data() {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<bool>("czech");
        // clang-format off
        QTest::newRow("Czech of Czechia")        << QStringList{"cs-CZ", "cs"}           << true;
        QTest::newRow("Czech alone")             << QStringList{"cs"}                    << true;
        QTest::newRow("Czech before English")    << QStringList{"cs-CZ", "en-US", "en"}  << true;
        QTest::newRow("English before Czech")    << QStringList{"en-US", "cs-CZ"}        << false;
        QTest::newRow("German before Czech")     << QStringList{"de", "cs"}              << false;
        QTest::newRow("Slovak, a neighbour")     << QStringList{"sk-SK", "sk"}           << false;
        QTest::newRow("the C locale")            << QStringList{"C"}                     << false;
        QTest::newRow("no language at all")      << QStringList{}                        << false;
        // clang-format on
    }
    void czechFirst() {
        QFETCH(QStringList, languages);
        QFETCH(bool, czech);
        QCOMPARE(CzechFirst(languages), czech);
    }

    // The program's translations are in the program itself, whatever the desktop's language.
    void embedded() {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/i18n/gearmod_cs.qm")));
    }

    // Under the run's environment: Czech installed where it asks for Czech first, and then Qt's
    // own buttons speak Czech; otherwise nothing is installed and Qt's buttons stay English.
    void desktopLanguage() {
        const QString expected = qEnvironmentVariable("GEARMOD_TEST_LANGUAGE");
        if (expected.isEmpty()) {
            QSKIP("the environment's language is not told (GEARMOD_TEST_LANGUAGE=cs or en)");
        }
        QCOMPARE(czech_, expected == QStringLiteral("cs"));
        QMessageBox box(QMessageBox::Question, QStringLiteral("x"), QStringLiteral("x"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QStringList buttons;
        for (const QAbstractButton *button : box.buttons()) {
            buttons << button->text().remove(QLatin1Char('&'));
        }
        buttons.sort();
        QCOMPARE(buttons, czech_ ? QStringList({"Ano", "Ne", "Zrušit"})
                                 : QStringList({"Cancel", "No", "Yes"}));
        // Qt's own file dialog, as the report is saved with where the desktop has none.
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        QStringList labels;
        for (const QLabel *label : dialog.findChildren<QLabel *>()) {
            labels << label->text();
        }
        QVERIFY2(labels.contains(czech_ ? QStringLiteral("Název &souboru:")
                                        : QStringLiteral("File &name:")),
                 qPrintable(labels.join(u", ")));
    }

    // Numbers are read and shown with a decimal point in every language and locale: a point is
    // taken, a comma is refused, and no result of the main window shows a decimal comma.
    void numbersKeepThePoint() {
        StartProgram();
        ModalCatcher catcher;
        QLineEdit *ka = MainEdit(8);
        Enter(ka, QStringLiteral("1.25"));
        QCOMPARE(catcher.count(), 0);
        QCOMPARE(ka->text(), QStringLiteral("1.25"));
        static const QRegularExpression comma(QStringLiteral("\\d,\\d"));
        for (const QLabel *label : ka->window()->findChildren<QLabel *>()) {
            QVERIFY2(!comma.match(label->text()).hasMatch(), qPrintable(label->text()));
        }
        Enter(ka, QStringLiteral("1,5"));
        QTRY_COMPARE(catcher.count(), 1);
        WaitForMainWindow();
        EndProgram();
    }
};

GEARMOD_TEST_MAIN(Translation)
#include "test_translation.moc"
