#include "MainControls.h"
#include "MainWindowFixture.h"
#include "TestMain.h"

#include "app/drawing/SvgPicture.h"
#include "app/window/Navrh.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

using namespace gearmod;

namespace {

// A translator that gives every text of the main window's context a translation of its own:
// the English text in brackets. A text the window shows without asking for its translation
// stays bare.
class BracketingTranslator : public QTranslator {
public:
    QString translate(const char *context, const char *sourceText, const char * /*disambiguation*/,
                      int /*n*/) const override {
        if (qstrcmp(context, "gearmod::TForm1") != 0 || sourceText == nullptr ||
            *sourceText == '\0') {
            return {};
        }
        return QLatin1Char('[') + QString::fromUtf8(sourceText) + QLatin1Char(']');
    }
    bool isEmpty() const override { return false; }
};

bool Bracketed(const QString &text) {
    return text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'));
}

// Whether a text holds words (two letters in a row); symbols, indices and numbers ("z", "1",
// "[N·m]", "4.079") need no translation, and the window writes some of them without one.
bool HasWords(const QString &text) {
    static const QRegularExpression word(QStringLiteral("\\p{L}{2}"));
    return word.match(text).hasMatch();
}

// The main window's own controls (not those of its secondary windows) of a type.
template <typename T> QList<T *> MainWindowControls() {
    QList<T *> controls;
    for (T *control : Windows().Form1->findChildren<T *>()) {
        if (!control->isWindow() && control->window() == Windows().Form1) {
            controls.append(control);
        }
    }
    return controls;
}

} // namespace

class MainTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QCoreApplication::installTranslator(&translator_);
        StartProgram();
    }
    void cleanupTestCase() {
        EndProgram();
        QCoreApplication::removeTranslator(&translator_);
    }

    void every_caption_with_words_is_shown_in_the_users_language() {
        int captions = 0;
        const auto check = [&captions](const QString &text, const QWidget *control) {
            if (HasWords(text)) {
                ++captions;
                QVERIFY2(Bracketed(text), qPrintable(control->objectName() + ": " + text));
            }
        };
        for (const QLabel *label : MainWindowControls<QLabel>()) {
            check(label->text(), label);
        }
        for (const QAbstractButton *button : MainWindowControls<QAbstractButton>()) {
            check(button->text(), button);
        }
        // The captions of the table: group titles, switches, buttons, the row labels.
        QVERIFY(captions >= 25);
        QCOMPARE(MainRadio(4)->text(), QStringLiteral("[At  midst of the &width]"));
        QCOMPARE(MainLabel(5)->text(), QStringLiteral("[n bend]"));
    }

    void what_a_reader_hears_of_buttons_switches_panels_and_pictures_is_in_the_users_language() {
        QList<QWidget *> named;
        for (QAbstractButton *button : MainWindowControls<QAbstractButton>()) {
            named.append(button);
        }
        for (QFrame *panel : MainWindowControls<QFrame>()) {
            if (panel->objectName().startsWith(QLatin1String("Panel"))) {
                named.append(panel);
            }
        }
        for (SvgPicture *picture : MainWindowControls<SvgPicture>()) {
            named.append(picture);
        }
        QCOMPARE(named.size(), 7 + 10 + 4 + 15);
        for (const QWidget *control : named) {
            const QString name = control->accessibleName();
            const QString description = control->accessibleDescription();
            QVERIFY2(name.isEmpty() || Bracketed(name), qPrintable(control->objectName()));
            QVERIFY2(description.isEmpty() || Bracketed(description),
                     qPrintable(control->objectName()));
        }
        QCOMPARE(MainButton(8)->accessibleName(),
                 QStringLiteral("[Print: prints the report on the default printer]"));
        QCOMPARE(MainRadio(6)->accessibleDescription(), QStringLiteral("[Load input]"));
        QCOMPARE(MainImage(12)->accessibleName(), MainImage(11)->accessibleName());
        QVERIFY(Bracketed(MainImage(12)->accessibleName()));
    }

    void the_window_title_is_in_the_users_language() {
        QCOMPARE(
            Windows().Form1->windowTitle(),
            QStringLiteral(
                "[Preliminary Estimation of the Module  -  [Gear Module Estimator] " GEARMOD_VERSION
                "]"));
    }

private:
    BracketingTranslator translator_;
};

GEARMOD_TEST_MAIN(MainTexts)
#include "test_main_texts.moc"
