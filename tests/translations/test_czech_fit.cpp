#include "MainControls.h"
#include "MainWindowFixture.h"
#include "StaticWindows.h"
#include "TestMain.h"

#include "app/look/Translation.h"
#include "app/tables/MaterialTable.h"
#include "app/tables/Materialy.h"
#include "app/tables/Schemata.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTextDocument>
#include <QTranslator>

#include <cmath>

using namespace gearmod;

namespace {

// A text that does not fit where the window shows it: where, what, how wide and in how much room
// (logical pixels).
struct Misfit {
    QString where;
    QString text;
    qreal width = 0;
    qreal room = 0;
    QString Said() const {
        return QStringLiteral("%1: \"%2\" %3 px in %4 px")
            .arg(where, QString(text).replace(QLatin1Char('\n'), QStringLiteral("\\n")))
            .arg(width, 0, 'f', 1)
            .arg(room, 0, 'f', 1);
    }
};

QString Where(const QWidget *widget) {
    return widget->window()->objectName() + QLatin1Char('/') + widget->objectName();
}

// A button's text as drawn: without the accelerator's mark.
QString WithoutMnemonic(const QString &text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        shown += text.at(i);
    }
    return shown;
}

// The widest line of a plain text.
qreal Widest(const QFont &font, const QString &text) {
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

// How wide a label's text is drawn: rich text as its document lays it out unwrapped.
qreal LabelTextWidth(const QLabel *label) {
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich) {
        return Widest(label->font(), label->text());
    }
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setDocumentMargin(0);
    document.setHtml(label->text());
    return document.idealWidth();
}

// Where a label draws the words of its text (its runs of letters between blanks), in its own
// coordinates, each as wide as its advance and as high as a line: a label may leave blanks for
// another to show a subscript in. A rich text is one box.
QList<QRect> LabelWords(const QLabel *label) {
    const QRect contents = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    const QFontMetricsF metrics(label->font());
    const int lineHeight = QFontMetrics(label->font()).height();
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    const int widest = static_cast<int>(std::ceil(LabelTextWidth(label)));
    const QRect block = QStyle::alignedRect(
        label->layoutDirection(), label->alignment(),
        QSize(widest, std::min(contents.height(), lineHeight * static_cast<int>(lines.size()))),
        contents);
    if (rich) {
        return {block};
    }
    QList<QRect> words;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const QRect row(contents.left(), block.top() + static_cast<int>(i) * lineHeight,
                        contents.width(), lineHeight);
        const int x =
            QStyle::alignedRect(
                label->layoutDirection(), label->alignment() & Qt::AlignHorizontal_Mask,
                QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(line))), lineHeight),
                row)
                .left();
        for (qsizetype at = 0; at < line.size();) {
            if (line.at(at).isSpace()) {
                ++at;
                continue;
            }
            qsizetype end = at;
            while (end < line.size() && !line.at(end).isSpace()) {
                ++end;
            }
            const qreal from = x + metrics.horizontalAdvance(line.left(at));
            const qreal to = x + metrics.horizontalAdvance(line.left(end));
            words.append(QRectF(QPointF(from, row.top()), QPointF(to, row.bottom() + 1))
                             .toAlignedRect()
                             .adjusted(0, 0, -1, 0));
            at = end;
        }
    }
    return words;
}

// A text is measured against its room with a tenth of a pixel for the rounding of advances.
constexpr qreal Slack = 0.1;

// Every label, button, switch and field of a window that shows a text: its text's width against
// the room its control gives it (the contents rectangle, less the style's indicator, frame and
// margins where it has them); and no label's text runs into another control.
QList<Misfit> ControlMisfits(QWidget *window) {
    QList<Misfit> misfits;
    struct Placed {
        const QWidget *widget;
        QRect box; // in the window's coordinates
    };
    QList<Placed> texts;    // the drawn texts of the labels
    QList<Placed> controls; // the buttons, switches and fields as a whole
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->window() != window || !widget->isVisibleTo(window)) {
            continue;
        }
        QStyle *style = widget->style();
        const QPoint origin = widget->mapTo(window, QPoint(0, 0));
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (label->text().isEmpty()) {
                continue;
            }
            const qreal width = LabelTextWidth(label);
            const int inset = label->margin() * 2 + std::max(0, label->indent());
            const QRect contents = label->contentsRect();
            if (label->wordWrap()) {
                const int needed = label->heightForWidth(label->width());
                if (needed > label->height()) {
                    misfits.append({Where(label) + QStringLiteral(" (height)"), label->text(),
                                    static_cast<qreal>(needed),
                                    static_cast<qreal>(label->height())});
                }
                continue;
            }
            if (width > contents.width() - inset + Slack) {
                misfits.append({Where(label), label->text(), width,
                                static_cast<qreal>(contents.width() - inset)});
            }
            for (const QRect &word : LabelWords(label)) {
                texts.append({label, word.translated(origin)});
            }
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const bool radio = qobject_cast<QRadioButton *>(button) != nullptr;
            const QRect room = style->subElementRect(radio ? QStyle::SE_RadioButtonContents
                                                           : QStyle::SE_PushButtonContents,
                                                     &option, button);
            const qreal width = Widest(button->font(), WithoutMnemonic(button->text()));
            if (width > room.width() + Slack) {
                misfits.append(
                    {Where(button), button->text(), width, static_cast<qreal>(room.width())});
            }
            controls.append({button, button->rect().translated(origin)});
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.lineWidth = edit->hasFrame()
                                   ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                                   : 0;
            const QMargins margins = edit->textMargins();
            // A line edit keeps 2 pixels on each side of its text within the contents.
            const int room =
                style->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() -
                margins.left() - margins.right() - 4;
            for (const QString &text : {edit->text(), edit->placeholderText()}) {
                const qreal width = Widest(edit->font(), text);
                if (width > room + Slack) {
                    misfits.append({Where(edit), text, width, static_cast<qreal>(room)});
                }
            }
            controls.append({edit, edit->rect().translated(origin)});
        }
    }
    for (const Placed &text : texts) {
        for (const QList<Placed> *others : {&texts, &controls}) {
            for (const Placed &other : *others) {
                if (other.widget != text.widget && text.box.intersects(other.box)) {
                    misfits.append(
                        {Where(text.widget) + QStringLiteral(" over ") + other.widget->objectName(),
                         qobject_cast<const QLabel *>(text.widget)->text(),
                         static_cast<qreal>(text.box.right()),
                         static_cast<qreal>(other.box.left())});
                }
            }
        }
    }
    return misfits;
}

// The painted pages: every word's ink inside the window, off the page's lines and frames, and
// clear of every other word.
QList<Misfit> PageMisfits(Which which) {
    QList<Misfit> misfits;
    StaticWindow *window = Window(which);
    // The page at its designed size, which its window shows whole where the screen holds it.
    const QRect page = window->Page()->rect();
    // Each word's ink box, and for where two boxes meet its glyphs' outlines: letters with
    // accents above and below may come near a neighbouring line's without touching it.
    QList<PageWord> words;
    QList<QPainterPath> outlines;
    for (const PageRun &run : Layout(which).Runs()) {
        for (const PageWord &word : Words(run)) {
            words << word;
            QPainterPath outline;
            outline.addText(word.x, run.baseline, run.Font(), word.text);
            outlines << outline;
        }
    }
    const QList<QRect> lines = Layout(which).Lines() + Layout(which).Bars();
    const QString where = window->objectName() + QStringLiteral(" page");
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QRect &ink = words[i].ink;
        if (!page.contains(ink)) {
            misfits.append({where, words[i].text, static_cast<qreal>(ink.right()),
                            static_cast<qreal>(page.right())});
        }
        for (const QRect &line : lines) {
            if (ink.intersects(line) && outlines[i].intersects(QRectF(line))) {
                misfits.append({where + QStringLiteral(" over a line at x %1").arg(line.left()),
                                words[i].text, static_cast<qreal>(ink.right()),
                                static_cast<qreal>(line.left())});
            }
        }
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            if (ink.intersects(words[j].ink) && outlines[i].intersects(outlines[j])) {
                misfits.append({where + QStringLiteral(" over \"%1\"").arg(words[j].text),
                                words[i].text, static_cast<qreal>(ink.right()),
                                static_cast<qreal>(words[j].ink.left())});
            }
        }
    }
    return misfits;
}

// The material table's painted texts: each header line and each translated text of the fixed
// columns against the room from where it begins to its cell's right edge.
QList<Misfit> MaterialTableMisfits() {
    QList<Misfit> misfits;
    const auto *view = Windows().Materialova_tabulka->findChild<QAbstractItemView *>();
    if (view == nullptr) {
        misfits.append({QStringLiteral("Materialova_tabulka"), QStringLiteral("no table"), 0, 0});
        return misfits;
    }
    const QFont font = view->font();
    const QFontMetricsF metrics(font);
    int left = 0;
    for (int column = 0; column < MaterialColumns; ++column) {
        const int width = MaterialColumnWidths.at(static_cast<std::size_t>(column));
        const int right = left + width - 1; // the cell's last pixel, its dark edge
        const HeaderCell &header = HeaderCells.at(static_cast<std::size_t>(column));
        const int x = column < FixedMaterialColumns ? header.X : left + header.X;
        const QString headerText = QCoreApplication::translate(MaterialTableContext, header.Text);
        for (const QString &line : headerText.split(QChar(13))) {
            const qreal advance = metrics.horizontalAdvance(line);
            if (advance > right - x + Slack) {
                misfits.append({QStringLiteral("Materialova_tabulka header %1").arg(column), line,
                                advance, static_cast<qreal>(right - x)});
            }
        }
        if (column >= 1 && column < FixedMaterialColumns) {
            for (int row = 1; row <= MaterialCount; ++row) {
                const QString english = MaterialText(column, row);
                const QString shown = ShownMaterialText(column, row);
                if (shown == english) {
                    continue; // as the English table has it
                }
                const qreal advance = metrics.horizontalAdvance(shown);
                const int start = ShownTextX(column, row, font);
                if (advance > right - start + Slack) {
                    misfits.append({QStringLiteral("Materialova_tabulka row %1 column %2")
                                        .arg(row)
                                        .arg(column),
                                    shown, advance, static_cast<qreal>(right - start)});
                }
            }
        }
        left += width + MaterialGridLine;
    }
    return misfits;
}

QStringList Said(const QList<Misfit> &misfits) {
    QStringList said;
    for (const Misfit &misfit : misfits) {
        said << misfit.Said();
    }
    return said;
}

// The main window in each of its views: the gearing type, and the option that the type offers.
struct View {
    const char *name;
    controls::Switch type;
    controls::Switch option; // the type itself where it offers none
};
constexpr std::array<View, 5> Views{{
    {"cylindrical", controls::Switch::Cylindrical, controls::Switch::Cylindrical},
    {"bevel at back cone", controls::Switch::Bevel, controls::Switch::AtBackCone},
    {"bevel at midst", controls::Switch::Bevel, controls::Switch::AtMidst},
    {"rack with torque", controls::Switch::Rack, controls::Switch::Torque},
    {"rack with force", controls::Switch::Rack, controls::Switch::Force},
}};

void ShowView(const View &view) {
    for (const controls::Switch which : {view.type, view.option}) {
        QRadioButton *radio = MainRadio(static_cast<int>(which));
        QTest::mouseClick(radio, Qt::LeftButton);
        QVERIFY(radio->isChecked());
    }
    QCoreApplication::processEvents();
}

// A translation that gives one text of the window a Czech too long for its place, on top of
// the program's own.
class PlantedTranslator : public QTranslator {
public:
    PlantedTranslator(const char *context, const char *source, QString planted)
        : context_(context), source_(source), planted_(std::move(planted)) {}
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char * /*disambiguation*/,
                      int /*n*/) const override {
        return qstrcmp(context, context_) == 0 && qstrcmp(source, source_) == 0 ? planted_
                                                                                : QString();
    }

private:
    const char *context_;
    const char *source_;
    QString planted_;
};

} // namespace

// Under the Czech translation every text fits where the program shows it: in every window and
// every view of the main window, the labels, buttons, switches and fields within their controls
// and clear of the others, the painted pages' words inside their window and off their lines,
// the material table's texts within their cells. ctest runs it at the designed size and at a
// scale factor of 2.
class CzechFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(UseDesktopLanguage(), "the Czech translation is not loaded"); }

    void init() { StartProgram(); }
    void cleanup() { EndProgram(); }

    void the_main_window_fits_in_every_view_data() {
        QTest::addColumn<int>("view");
        for (std::size_t i = 0; i < Views.size(); ++i) {
            QTest::newRow(Views.at(i).name) << static_cast<int>(i);
        }
    }
    void the_main_window_fits_in_every_view() {
        QFETCH(int, view);
        ShowView(Views.at(static_cast<std::size_t>(view)));
        // At the scale asked for.
        QCOMPARE(Windows().Form1->devicePixelRatioF(),
                 qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
        // The window is Czech: its Print button is.
        QCOMPARE(MainButton(static_cast<int>(controls::Button::Print))->text(),
                 QStringLiteral("&Tisk"));
        const QList<Misfit> misfits = ControlMisfits(Windows().Form1);
        QVERIFY2(misfits.isEmpty(), qPrintable(Said(misfits).join(u'\n')));
    }

    void the_secondary_windows_fit() {
        const QList<QWidget *> windows{Windows().Help_1,           Windows().Help_3,
                                       Windows().Help_4,           Windows().Tabulka_modulu,
                                       Windows().Pudorysne_schema, Windows().Materialova_tabulka};
        QStringList said;
        for (QWidget *window : windows) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            said << Said(ControlMisfits(window));
        }
        for (const Which which : {Which::Help1, Which::Help3, Which::Help4, Which::Moduly}) {
            QVERIFY(HasPage(Window(which)));
            // The screen holds the window at its designed size: it shows its page whole.
            QVERIFY2(Window(which)->rect().contains(Window(which)->Page()->geometry()),
                     qPrintable(Window(which)->objectName()));
            QVERIFY(!Layout(which).Runs().isEmpty());
            said << Said(PageMisfits(which));
        }
        said << Said(MaterialTableMisfits());
        for (QWidget *window : windows) {
            window->hide();
        }
        QVERIFY2(said.isEmpty(), qPrintable(said.join(u'\n')));
    }

    // The checks find a Czech text too long for its place: a button's caption, a line of a
    // painted page, a treatment in the material table, each named with its width and room.
    void a_text_too_long_is_found_data() {
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("planted");
        QTest::addColumn<QString>("where");
        QTest::newRow("a Help button")
            << QByteArray("gearmod::TForm1") << QByteArray("Help") << QStringLiteral("Nápověda")
            << QStringLiteral("Form1/Button");
        QTest::newRow("a switch") << QByteArray("gearmod::TForm1") << QByteArray("At &back cone")
                                  << QStringLiteral("Na &doplňkovém kuželu")
                                  << QStringLiteral("Form1/RadioButton3");
        QTest::newRow("a label") << QByteArray("gearmod::TForm1") << QByteArray("Scheme")
                                 << QStringLiteral("Číslo schématu")
                                 << QStringLiteral("Form1/Label");
        QTest::newRow("a head of the KA table")
            << QByteArray("gearmod::THelp_4") << QByteArray("Uniform")
            << QStringLiteral("Rovnoměrné") << QStringLiteral("Help_4 page");
        QTest::newRow("a treatment")
            << QByteArray("gearmod::TMaterialova_tabulka") << QByteArray("case hardened")
            << QStringLiteral("cementováno a kaleno v solné lázni")
            << QStringLiteral("Materialova_tabulka row");
    }
    void a_text_too_long_is_found() {
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, source);
        QFETCH(QString, planted);
        QFETCH(QString, where);
        EndProgram();
        PlantedTranslator translator(context.constData(), source.constData(), planted);
        QVERIFY(QCoreApplication::installTranslator(&translator));
        StartProgram();
        ShowView(Views.at(1));
        QList<Misfit> misfits = ControlMisfits(Windows().Form1);
        for (QWidget *window : {static_cast<QWidget *>(Windows().Help_4),
                                static_cast<QWidget *>(Windows().Materialova_tabulka)}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        misfits << PageMisfits(Which::Help4) << MaterialTableMisfits();
        QCoreApplication::removeTranslator(&translator);
        const QStringList said = Said(misfits);
        QVERIFY2(!said.isEmpty(), "nothing found");
        QVERIFY2(said.filter(where).size() == said.size() &&
                     said.filter(WithoutMnemonic(planted)).size() + said.filter(planted).size() >=
                         1,
                 qPrintable(said.join(u'\n')));
    }
};

GEARMOD_TEST_MAIN(CzechFit)
#include "test_czech_fit.moc"
