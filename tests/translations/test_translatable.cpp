#include "MainWindowFixture.h"
#include "ModalCatcher.h"
#include "TestMain.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTranslator>

#include <set>

using namespace gearmod;
using namespace Qt::StringLiterals;

namespace {

// Every text that passes through translation comes back between these two marks.
const QChar Open(0x27E6);  // ⟦
const QChar Close(0x27E7); // ⟧

// Stands for a translation into a language that has every text: the source between the marks.
class MarkingTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override {
        Q_UNUSED(context)
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        if (sourceText == nullptr || *sourceText == '\0') {
            return {};
        }
        return Open + QString::fromUtf8(sourceText) + Close;
    }
};

// Words that are no words but symbols and units of the calculation, which stay as they are in
// every language: a text made of them (and of numbers and signs) needs no translation.
const std::set<QString> Symbols = {
    QStringLiteral("b"),   QStringLiteral("d"),    QStringLiteral("m"),    QStringLiteral("z"),
    QStringLiteral("mm"),  QStringLiteral("MPa"),  QStringLiteral("Nm"),   QStringLiteral("N"),
    QStringLiteral("HB"),  QStringLiteral("HV"),   QStringLiteral("HRC"),  QStringLiteral("K"),
    QStringLiteral("A"),   QStringLiteral("H"),    QStringLiteral("F"),    QStringLiteral("n"),
    QStringLiteral("e"),   QStringLiteral("R"),    QStringLiteral("T"),    QStringLiteral("σ"),
    QStringLiteral("β"),   QStringLiteral("ψ"),    QStringLiteral("lim"),  QStringLiteral("max"),
    QStringLiteral("min"), QStringLiteral("bend"), QStringLiteral("cont"), QStringLiteral("Hβ"),
    QStringLiteral("FP"),  QStringLiteral("HP"),   QStringLiteral("Flim"), QStringLiteral("Hlim"),
    QStringLiteral("ČSN"), QStringLiteral("V"),    QStringLiteral("VHV"),  QStringLiteral("KA"),
    QStringLiteral("KHβ"), QStringLiteral("ψm"),   QStringLiteral("mn"),   QStringLiteral("Flimb"),
    QStringLiteral("oo"),
};

// The symbols as the formulas' readings and the modules' tooltips spell them ("KHbeta",
// "ψd1 = b / d1", "de1 160.000 mm, Re 178.885 mm") and the functions of the formulas.
const std::set<QString> SpeltSymbols = {
    QStringLiteral("KHbeta"), QStringLiteral("de"), QStringLiteral("Re"),  QStringLiteral("ψL"),
    QStringLiteral("ψd"),     QStringLiteral("δ"),  QStringLiteral("cos"), QStringLiteral("sin"),
};

// Symbols that are English words as well ("a", the centre distance): a symbol only where a value
// follows it ("a 240.000 mm"), a word everywhere else.
const std::set<QString> SymbolsOfValues = {
    QStringLiteral("a"),
};

// The part of a text that did not pass through translation: what stands outside the marks,
// nested ones included (a translated template filled with a translated text), of its plain
// text where it is rich text.
QString Untranslated(const QString &text) {
    const QString plain =
        Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    QString outside;
    int depth = 0;
    for (const QChar c : plain) {
        if (c == Open) {
            ++depth;
        } else if (c == Close) {
            depth = std::max(0, depth - 1);
        } else if (depth == 0) {
            outside += c;
        }
    }
    return outside;
}

// Whether a text has words outside the marks: runs of letters that are not symbols.
bool HasUntranslatedWords(const QString &text) {
    const QString outside = Untranslated(text);
    static const QRegularExpression value(QStringLiteral("^ [0-9]"));
    for (qsizetype at = 0; at < outside.size();) {
        if (!outside.at(at).isLetter()) {
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < outside.size() && outside.at(end).isLetter()) {
            ++end;
        }
        const QString word = outside.mid(at, end - at);
        const bool symbol =
            Symbols.count(word) != 0 || SpeltSymbols.count(word) != 0 ||
            (SymbolsOfValues.count(word) != 0 && value.match(outside.mid(end, 2)).hasMatch());
        if (!symbol) {
            return true;
        }
        at = end;
    }
    return false;
}

// The texts of the windows that a user sees or a screen reader is told, each with where it
// was first found; each text once, whatever numbers it shows (a result's name and value, say).
class Texts {
public:
    void Add(const QString &where, const QString &text) {
        static const QRegularExpression number(QStringLiteral("[0-9]+"));
        found_ += text.isEmpty() ? 0 : 1;
        if (text.isEmpty() || !seen_.insert(QString(text).replace(number, u"#"_s)).second) {
            return;
        }
        if (HasUntranslatedWords(text)) {
            untranslated_.append(where + QStringLiteral(": \"") +
                                 QString(text).replace(QLatin1Char('\n'), u"\\n"_s) +
                                 QLatin1Char('"'));
        }
    }

    // What the user types into a field is no text of the program.
    void SkipTextOf(const QLineEdit *field) { typedInto_ = field; }

    void AddWidget(QWidget *widget) {
        const QString where = Where(widget);
        if (widget->isWindow()) {
            Add(where + QStringLiteral(" windowTitle"), widget->windowTitle());
        }
        Add(where + QStringLiteral(" toolTip"), widget->toolTip());
        Add(where + QStringLiteral(" whatsThis"), widget->whatsThis());
        Add(where + QStringLiteral(" statusTip"), widget->statusTip());
        Add(where + QStringLiteral(" accessibleName"), widget->accessibleName());
        Add(where + QStringLiteral(" accessibleDescription"), widget->accessibleDescription());
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            Add(where + QStringLiteral(" text"), label->text());
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            Add(where + QStringLiteral(" text"), button->text());
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            if (edit != typedInto_) {
                Add(where + QStringLiteral(" text"), edit->text());
            }
            Add(where + QStringLiteral(" placeholderText"), edit->placeholderText());
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            Add(where + QStringLiteral(" title"), group->title());
        } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                Add(where + QStringLiteral(" tab"), tabs->tabText(i));
                Add(where + QStringLiteral(" tab toolTip"), tabs->tabToolTip(i));
            }
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            for (int i = 0; i < combo->count(); ++i) {
                Add(where + QStringLiteral(" item"), combo->itemText(i));
            }
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            AddModel(where, view->model());
        }
        for (const QAction *action : widget->actions()) {
            Add(where + QStringLiteral(" action"), action->text());
            Add(where + QStringLiteral(" action toolTip"), action->toolTip());
        }
    }

    // A window and everything in it, and what its accessible side tells a screen reader (the
    // painted pages have their texts only there).
    // Returns how many texts it found there.
    int AddWindow(QWidget *window) {
        const int before = found_;
        AddWidget(window);
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (widget->window() == window) {
                AddWidget(widget);
            }
        }
        int budget = 20000;
        AddAccessible(Where(window), QAccessible::queryAccessibleInterface(window), 0, budget);
        return found_ - before;
    }

    int count() const { return static_cast<int>(seen_.size()); }
    const QStringList &untranslated() const { return untranslated_; }

private:
    static QString Where(const QWidget *widget) {
        QString where = widget->window()->objectName();
        if (!widget->isWindow()) {
            where += QLatin1Char('/') + widget->objectName();
        }
        return where + QLatin1Char('(') + QString::fromLatin1(widget->metaObject()->className()) +
               QLatin1Char(')');
    }

    void AddModel(const QString &where, const QAbstractItemModel *model) {
        if (model == nullptr) {
            return;
        }
        const int roles[] = {Qt::DisplayRole,        Qt::ToolTipRole,
                             Qt::WhatsThisRole,      Qt::StatusTipRole,
                             Qt::AccessibleTextRole, Qt::AccessibleDescriptionRole};
        for (const int role : roles) {
            for (int column = 0; column < model->columnCount(); ++column) {
                Add(where + QStringLiteral(" header"),
                    model->headerData(column, Qt::Horizontal, role).toString());
            }
            for (int row = 0; row < model->rowCount(); ++row) {
                Add(where + QStringLiteral(" row header"),
                    model->headerData(row, Qt::Vertical, role).toString());
                for (int column = 0; column < model->columnCount(); ++column) {
                    Add(where + QStringLiteral(" item"),
                        model->data(model->index(row, column), role).toString());
                }
            }
        }
    }

    void AddAccessible(const QString &where, QAccessibleInterface *node, int depth, int &budget) {
        if (node == nullptr || !node->isValid() || depth > 40 || --budget < 0) {
            return;
        }
        const QObject *object = node->object();
        const QString here = where + QStringLiteral(" accessible ") +
                             (object != nullptr && !object->objectName().isEmpty()
                                  ? object->objectName()
                                  : QStringLiteral("role %1").arg(static_cast<int>(node->role())));
        Add(here + QStringLiteral(" name"), node->text(QAccessible::Name));
        Add(here + QStringLiteral(" description"), node->text(QAccessible::Description));
        Add(here + QStringLiteral(" help"), node->text(QAccessible::Help));
        // What the user typed is the value of the field typed into, and no text of the program.
        if (object == nullptr || object != typedInto_) {
            Add(here + QStringLiteral(" value"), node->text(QAccessible::Value));
        }
        for (int i = 0; i < node->childCount(); ++i) {
            AddAccessible(where, node->child(i), depth + 1, budget);
        }
    }

    std::set<QString> seen_;
    int found_ = 0;
    QStringList untranslated_;
    const QLineEdit *typedInto_ = nullptr;
};

} // namespace

// Every text of every window passes through the translator: under a translator that gives
// each source back between marks, no text that a user sees or a screen reader is told has a
// word outside them. The windows are walked in each view of the main window, the message
// boxes brought up by refused inputs and by a print without a printing service.
class Translatable : public QObject {
    Q_OBJECT

    MarkingTranslator translator_;

private Q_SLOTS:
    void initTestCase() { QCoreApplication::installTranslator(&translator_); }

    // The marks themselves: what passed through translation counts, nested or not, and the
    // symbols of the calculation need none.
    void marks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("untranslated");
        const QString o = Open;
        const QString c = Close;
        // clang-format off
        QTest::newRow("translated")              << o + "Bending" + c                  << false;
        QTest::newRow("not translated")          << QStringLiteral("Bending")          << true;
        QTest::newRow("a template filled")       << o + "Module " + o + "rank" + c + " 8 mm" + c << false;
        QTest::newRow("a word beside")           << o + "Module" + c + " from bending" << true;
        QTest::newRow("a unit beside")           << o + "Module" + c + " 4.079 mm"     << false;
        QTest::newRow("a symbol alone")          << QStringLiteral("K<sub>Hβ</sub>")   << false;
        QTest::newRow("a number")                << QStringLiteral("1.125")            << false;
        QTest::newRow("rich text")               << QStringLiteral("<b>Help</b>")      << true;
        QTest::newRow("symbols of a formula")    << QStringLiteral("ψL = b / Re = ψm · 2·sin δ1 / z1") << false;
        QTest::newRow("symbols with values")     << o + "With 8" + c + ", d1 160.000 mm, a 240.000 mm" << false;
        QTest::newRow("a symbol that is a word") << o + "Module" + c + " a 4 mm"       << false;
        QTest::newRow("the word a")              << QStringLiteral("a module")         << true;
        QTest::newRow("a word after symbols")    << QStringLiteral("KHbeta directly")  << true;
        QTest::newRow("a at the end")            << o + "Module" + c + ", a"           << true;
        // clang-format on
    }
    void marks() {
        QFETCH(QString, text);
        QFETCH(bool, untranslated);
        QCOMPARE(HasUntranslatedWords(text), untranslated);
    }

    void everyTextTranslated() {
        StartProgram();
        QWidget *main = QApplication::activeWindow();
        QVERIFY(main != nullptr);
        Texts texts;
        ModalCatcher catcher;

        // Each view of the main window, with the refusals of its fields.
        const QStringList tries = {QStringLiteral("abc"), QStringLiteral("1,5"),
                                   QStringLiteral("-1"), QStringLiteral("1e9"),
                                   QStringLiteral("0")};
        for (QRadioButton *radio : main->findChildren<QRadioButton *>()) {
            if (!radio->isVisibleTo(main) || !radio->isEnabled()) {
                continue;
            }
            QTest::mouseClick(radio, Qt::LeftButton);
            texts.AddWindow(main);
            for (QLineEdit *field : main->findChildren<QLineEdit *>()) {
                if (!field->isVisibleTo(main) || !field->isEnabled() || field->isReadOnly()) {
                    continue;
                }
                const QString original = field->text();
                texts.SkipTextOf(field);
                for (const QString &text : tries) {
                    Enter(field, text);
                    texts.AddWindow(main);
                    Enter(field, original);
                    WaitForMainWindow();
                }
                texts.SkipTextOf(nullptr);
            }
        }

        // A print without a printing service: its box offers to save a PDF instead.
        const int refusals = catcher.count();
        {
            const bool hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
            const QByteArray server = qgetenv("CUPS_SERVER");
            const auto restore = qScopeGuard([&] {
                if (hadServer) {
                    qputenv("CUPS_SERVER", server);
                } else {
                    qunsetenv("CUPS_SERVER");
                }
            });
            qputenv("CUPS_SERVER", QByteArrayLiteral("/nonexistent/gearmod-test.sock"));
            QTest::keyClick(main, Qt::Key_P, Qt::ControlModifier);
            QTRY_VERIFY_WITH_TIMEOUT(catcher.count() > refusals, 10000);
        }
        WaitForMainWindow();

        for (const ModalCatcher::Seen &box : catcher.seen) {
            texts.Add(QStringLiteral("message box caption"), box.caption);
            texts.Add(QStringLiteral("message box text"), box.text);
            for (const QString &button : box.buttons) {
                texts.Add(QStringLiteral("message box button"), button);
            }
        }

        // The secondary windows.
        QStringList walked;
        for (QWidget *window : main->findChildren<QWidget *>()) {
            if (!window->isWindow() || window->objectName().isEmpty()) {
                continue;
            }
            window->show();
            QCoreApplication::processEvents();
            if (texts.AddWindow(window) > 0) {
                walked << window->objectName();
            }
            window->hide();
        }
        EndProgram();

        // A walk that missed the windows or the boxes would find nothing untranslated: the six
        // secondary windows were walked, each with texts, and each field refused something.
        QVERIFY2(walked.size() >= 6, qPrintable(walked.join(u", ")));
        QVERIFY2(refusals >= 11, qPrintable(QString::number(refusals)));

        for (const QString &text : texts.untranslated()) {
            qInfo("%s", qPrintable(text));
        }
        QVERIFY2(texts.untranslated().isEmpty(),
                 qPrintable(QStringLiteral("%1 of the %2 texts of the windows have words that did "
                                           "not pass through translation")
                                .arg(texts.untranslated().size())
                                .arg(texts.count())));
    }
};

GEARMOD_TEST_MAIN(Translatable)
#include "test_translatable.moc"
