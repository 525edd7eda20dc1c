#include "Announcements.h"
#include "MainControls.h"
#include "MainWindowFixture.h"
#include "MainWindowSeam.h"
#include "ModalCatcher.h"
#include "TestMain.h"

#include "app/look/Announcer.h"

#include <QAccessible>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTranslator>

#include <utility>

using namespace gearmod;

namespace {

// A translation of the engine's texts that shows where each went: a few written out, one of them
// with its places turned round as a translation may turn them, every other one of the engine's
// in ‹ › marks. The window's own texts it leaves to the English.
class EngineTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *source, const char * /*disambiguation*/,
                      int /*n*/) const override {
        static const QSet<QByteArray> engine{"Inputs", "Presentation", "ModuleChoice",
                                             "StandardModules", "FloatOps"};
        if (!engine.contains(QByteArray(context))) {
            return {};
        }
        static const QHash<std::pair<QByteArray, QByteArray>, QString> written{
            {{"Inputs", "It must be at least %1."}, QStringLiteral("Nejméně %1.")},
            {{"Inputs", "'%1' is not a number."}, QStringLiteral("„%1“ není číslo.")},
            {{"Presentation", "Module"}, QStringLiteral("Modul")},
            {{"Presentation", ", outside %1 to %2"}, QStringLiteral(", mimo %1 až %2")},
            {{"StandardModules", "%1 (rank %2)"}, QStringLiteral("řada %2: %1")},
        };
        const auto found = written.find({QByteArray(context), QByteArray(source)});
        if (found != written.end()) {
            return *found;
        }
        return QStringLiteral("‹%1›").arg(QString::fromUtf8(source));
    }
};

const QString PinionMessage =
    QStringLiteral("‹Invalid input for the number teeth of the pinion z1.›");

} // namespace

// The engine's texts reach the user translated wherever the main window shows them or tells them
// to a reader: the refusal boxes, the floating-point error box, the results' readings and
// tooltips, the fields' names and tooltips. The values in them stay as the engine writes them.
class TranslatedTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QVERIFY(QCoreApplication::installTranslator(&translator_));
        StartProgram();
    }
    void cleanup() {
        EndProgram();
        QCoreApplication::removeTranslator(&translator_);
    }

    void a_refusal_box_shows_the_message_and_its_reason_translated() {
        ModalCatcher catcher;
        // clang-format off
        // typed           the reason, translated and filled
        const std::pair<const char *, QString> cases[] = {
            {"3.99",       QStringLiteral("Nejméně 4.")},
            {"20,5",       QStringLiteral("‹Use a decimal point: 20.5.›")},
            {"%2 teeth",   QStringLiteral("„%2 teeth“ není číslo.")}, // filled as typed
            {"",           QStringLiteral("‹The field is empty.›")},
        };
        // clang-format on
        for (const auto &[typed, reason] : cases) {
            const int before = catcher.count();
            Enter(MainEdit(1), QString::fromUtf8(typed));
            QVERIFY(WaitForMainWindow());
            QCOMPARE(catcher.count(), before + 1);
            QCOMPARE(catcher.lastText(), PinionMessage + QLatin1Char('\r') + reason);
        }
        // Against the partner field, which names the wheel's teeth.
        Enter(MainEdit(1), QStringLiteral("70"));
        QVERIFY(WaitForMainWindow());
        QCOMPARE(catcher.lastText(),
                 QStringLiteral("‹Pinion teeth number must be less (or equal) then teeth number of "
                                "wheel.›\r‹The wheel has 40 teeth.›"));
    }

    void the_floating_point_error_box_is_translated() {
        ModalCatcher catcher;
        Enter(MainEdit(3), QStringLiteral("100"));
        QVERIFY(WaitForMainWindow());
        QCOMPARE(catcher.count(), 1);
        QCOMPARE(catcher.lastText(), QStringLiteral("‹Invalid floating point operation›."));
    }

    void a_result_is_read_and_described_translated() {
        QLabel *module = MainLabel(14);
        QCOMPARE(Spoken(module), QStringLiteral("Modul 6.730 mm; ‹standard 8 rank 1›, ‹7 rank 2›"));
        const QString hint = QStringLiteral(
            "‹Standard normal module at least 6.730 mm›: řada 1: 8, řada 2: 7\n"
            "‹With 8 (rank 1): b 120.0 mm›, d1 160.000 mm, d2 320.000 mm, a 240.000 mm\n"
            "  ‹bending 13.3 % of σFP, contact 77.2 % of σHP›\n"
            "‹With 7 (rank 2): b 105.0 mm›, d1 140.000 mm, d2 280.000 mm, a 210.000 mm\n"
            "  ‹bending 19.8 % of σFP, contact 94.3 % of σHP›");
        QCOMPARE(module->toolTip(), hint);
        QCOMPARE(Spoken(module, QAccessible::Description), hint);
        QCOMPARE(Spoken(MainLabel(6)), QStringLiteral("‹Module from bending› 4.079 mm"));
        // The cone ratio, which lies outside its range before any bevel pass, says so.
        QCOMPARE(Spoken(MainLabel(46)),
                 QStringLiteral("‹Cone facewidth ratio› 0.000, mimo 0.25 až 0.35"));
    }

    void a_reader_is_told_the_new_module_and_the_ratio_translated() {
        Announcements heard;
        QTest::mouseClick(MainRadio(2), Qt::LeftButton); // bevel gears: the ratio is shown
        QTRY_COMPARE(heard.told.size(), 2);
        QCOMPARE(heard.told.at(0), Spoken(MainLabel(14)));
        QVERIFY2(heard.told.at(0).startsWith(QStringLiteral("Modul ")),
                 qPrintable(heard.told.at(0)));
        QCOMPARE(heard.told.at(1),
                 QStringLiteral("‹Cone facewidth ratio› 0.671, mimo 0.25 až 0.35"));
        heard.told.clear();
        Enter(MainEdit(5), QStringLiteral("7")); // back within the range
        QTRY_COMPARE(heard.told.size(), 2);
        QCOMPARE(heard.told.at(1),
                 QStringLiteral("‹Cone facewidth ratio› 0.313‹, within 0.25 to 0.35›"));
    }

    void the_fields_are_named_and_described_translated_in_each_state() {
        QCOMPARE(Spoken(MainEdit(1)), QStringLiteral("‹Pinion teeth number› z1"));
        QCOMPARE(MainEdit(1)->toolTip(),
                 QStringLiteral("‹Pinion teeth number› z₁:\n‹whole or decimal number›‹, at least "
                                "4›‹, at most z₂›‹; decimal point, not comma.›"));
        QCOMPARE(Spoken(MainEdit(6), QAccessible::Description),
                 QStringLiteral("‹Scheme number›:\n‹whole number›‹, at least 1›‹, at most 7›.\n"
                                "‹A scheme typed or picked makes KHβ an estimate again.›"));
        // The pinion on a rack: the wheel's field stands for the rack's teeth.
        QTest::mouseClick(MainRadio(5), Qt::LeftButton);
        QVERIFY(WaitForMainWindow());
        QCOMPARE(Spoken(MainEdit(2)), QStringLiteral("‹Rack teeth number›"));
        QCOMPARE(MainEdit(2)->toolTip(),
                 QStringLiteral("‹Rack teeth number›:\n‹infinite, shown as oo; the field takes no "
                                "input for a rack.›"));
    }

private:
    EngineTranslator translator_;
};

GEARMOD_TEST_MAIN(TranslatedTexts)
#include "test_translated_texts.moc"
