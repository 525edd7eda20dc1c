#include "TestMain.h"
#include "app/pages/Help1.h"
#include "app/pages/Help3.h"
#include "app/pages/Help4.h"
#include "app/pages/Moduly.h"
#include "app/pages/PageLayout.h"
#include "app/pages/StaticPage.h"
#include "app/pages/StaticWindow.h"
#include "app/tables/Schemata.h"
#include "engine/StandardModules.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QSet>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace gearmod {

namespace {

// Each line of a translated text begins with this mark.
const QString Mark = QStringLiteral("¤");

// A translator of every text it is asked for: each line of the text with the mark before it, so
// that a text shown without passing through the translator stands out. It notes the contexts
// it was asked in.
class MarkingTranslator : public QTranslator {
public:
    QString translate(const char *context, const char *sourceText, const char * /*disambiguation*/,
                      int /*n*/) const override {
        contexts.insert(QString::fromUtf8(context));
        return Mark +
               QString::fromUtf8(sourceText).replace(QLatin1Char('\n'), QLatin1Char('\n') + Mark);
    }
    bool isEmpty() const override { return false; }

    mutable QSet<QString> contexts;
};

bool HasLetter(const QString &text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// The runs of a page's lines of text (the 11-pixel text; symbols and formulas are set in other
// sizes) that hold a word but were not translated.
QStringList UntranslatedRuns(const PageLayout &layout) {
    QStringList found;
    for (const PageRun &run : layout.Runs()) {
        if (run.pixelSize == 11 && HasLetter(run.text) && !run.text.startsWith(Mark)) {
            found << run.text;
        }
    }
    return found;
}

// The program's contexts the translator was asked in, apart from the words that every page's
// reading shares; Qt asks in contexts of its own.
QSet<QString> OwnContexts(const MarkingTranslator &translator) {
    QSet<QString> own;
    for (const QString &context : translator.contexts) {
        if (context.startsWith(QLatin1String("gearmod::")) &&
            context != QLatin1String("gearmod::PageLayout")) {
            own.insert(context);
        }
    }
    return own;
}

// A page's window by the name of its class.
std::unique_ptr<StaticWindow> Make(const QString &className) {
    if (className == QLatin1String(THelp_1::staticMetaObject.className())) {
        return std::make_unique<THelp_1>();
    }
    if (className == QLatin1String(THelp_3::staticMetaObject.className())) {
        return std::make_unique<THelp_3>();
    }
    if (className == QLatin1String(THelp_4::staticMetaObject.className())) {
        return std::make_unique<THelp_4>();
    }
    if (className == QLatin1String(TTabulka_modulu::staticMetaObject.className())) {
        return std::make_unique<TTabulka_modulu>();
    }
    return nullptr;
}

} // namespace

// Every text of the painted pages and of the scheme picker passes through the translator, in
// the context of its window's class: the captions, each line of the pages, the heads and cells
// of their tables, what a reader is told of them.
class PageTexts : public QObject {
    Q_OBJECT

    std::unique_ptr<MarkingTranslator> translator_;

private Q_SLOTS:
    void init() {
        translator_ = std::make_unique<MarkingTranslator>();
        QVERIFY(QCoreApplication::installTranslator(translator_.get()));
    }
    void cleanup() {
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }

    void every_text_of_a_page_is_translated_data() {
        QTest::addColumn<QString>("context");
        for (const char *context : {"gearmod::THelp_1", "gearmod::THelp_3", "gearmod::THelp_4",
                                    "gearmod::TTabulka_modulu"}) {
            QTest::newRow(context) << QString::fromLatin1(context);
        }
    }
    void every_text_of_a_page_is_translated() {
        QFETCH(QString, context);
        const std::unique_ptr<StaticWindow> window = Make(context);
        QVERIFY(window != nullptr);
        QVERIFY(window->windowTitle().startsWith(Mark));
        const PageLayout &layout = window->Page()->Layout();
        QVERIFY(!layout.Runs().isEmpty());
        QCOMPARE(UntranslatedRuns(layout), QStringList());
        // What a reader is told of the tables: their names.
        for (const PageTable &table : layout.Tables()) {
            QVERIFY2(table.name.startsWith(Mark), qPrintable(table.name));
        }
        QCOMPARE(OwnContexts(*translator_), QSet<QString>{context});
    }

    // A range read aloud reads its word between the two numbers in the page's language.
    void a_range_is_read_with_the_translated_word() {
        THelp_1 window;
        const QString reading = window.Page()->Layout().ReadingText();
        QVERIFY2(reading.contains(QStringLiteral("10 ") + Mark + QStringLiteral("to 25")),
                 qPrintable(reading));
    }

    // The word a reader hears after a candidate of the module table.
    void a_candidate_is_marked_with_the_translated_word() {
        TTabulka_modulu window;
        const StaticPage *page = window.Page();
        window.MarkCandidates({&ModulesRank1[3], nullptr});
        QCOMPARE(page->MarkOf(0, 4, 0), Mark + QStringLiteral("candidate"));
    }

    // The scheme picker: its caption, what a reader is told of it and of its drawing, and each
    // gear pair by its scheme and what it shows.
    void every_text_of_the_scheme_picker_is_translated() {
        TPudorysne_schema picker;
        QVERIFY(picker.windowTitle().startsWith(Mark));
        QVERIFY(picker.accessibleDescription().startsWith(Mark));
        QVERIFY(picker.Picture() != nullptr);
        const auto *drawing = picker.findChild<QWidget *>(QStringLiteral("Image1"));
        const auto *box = picker.findChild<QWidget *>(QStringLiteral("PaintBox1"));
        if (drawing == nullptr || box == nullptr) {
            QFAIL("the picker has no drawing or no paint box");
        }
        QVERIFY(drawing->accessibleName().startsWith(Mark));
        // The description, its 7 schemes with what their 9 gear pairs show, and the joiner of
        // the two schemes shown twice.
        const QString description = drawing->accessibleDescription();
        QVERIFY(description.startsWith(Mark));
        QCOMPARE(description.count(Mark), 1 + 7 + 9 + 2);
        QVERIFY(box->accessibleName().startsWith(Mark));
        for (int32_t area = 1; area <= static_cast<int32_t>(SchemeHotAreas.size()); ++area) {
            const QString name = SchemeAreaName(area);
            QVERIFY2(name.startsWith(Mark) && name.count(Mark) == 2, qPrintable(name));
        }
        QCOMPARE(OwnContexts(*translator_),
                 QSet<QString>{QStringLiteral("gearmod::TPudorysne_schema")});
    }
};

} // namespace gearmod

GEARMOD_TEST_MAIN(gearmod::PageTexts)
#include "test_page_texts.moc"
