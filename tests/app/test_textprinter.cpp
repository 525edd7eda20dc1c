#include "../engine/ReportOfLines.h"
#include "TestMain.h"
#include "app/printing/TextPrinter.h"
#include "engine/Global.h"
#include "engine/Inputs.h"
#include "engine/Report.h"
#include "engine/Vypocet.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <string>

using namespace gearmod;

namespace {

// A page of known size in a monospaced font of known size, so that every character is one
// average character width wide and a tab stop lies every eight characters.
struct Page {
    explicit Page(QSize size) : image(size, QImage::Format_RGB32) {
        image.fill(Qt::white);
        painter = std::make_unique<QPainter>(&image);
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPixelSize(10);
        font.setStyleStrategy(QFont::NoAntialias);
        painter->setFont(font);
        metrics.emplace(font, &image);
    }
    qreal character() const { return metrics->averageCharWidth(); }
    qreal tab() const { return 8 * character(); }
    qreal height() const { return metrics->height(); }
    qreal spacing() const { return metrics->lineSpacing(); }

    // The leftmost and rightmost column with ink between two rows, or nothing on a blank band.
    std::optional<std::pair<int, int>> Ink(qreal top, qreal bottom) const {
        std::optional<std::pair<int, int>> found;
        for (int y = qMax(0, int(top)); y < qMin(image.height(), int(bottom)); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    found = found ? std::pair(qMin(found->first, x), qMax(found->second, x))
                                  : std::pair(x, x);
                }
            }
        }
        return found;
    }
    // The ink of a text line, looked for in the middle of the line, clear of its neighbours.
    std::optional<std::pair<int, int>> LineInk(int line) const {
        return Ink(line * spacing() + 2, line * spacing() + height() - 2);
    }
    // The spans of columns [from, to) with ink in the middle of a text line whose top is at
    // `top`, left to right.
    QList<std::pair<int, int>> InkRuns(qreal top) const {
        const int y = qRound(top + height() / 2);
        QList<std::pair<int, int>> runs;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255)) {
                continue;
            }
            if (!runs.isEmpty() && runs.last().second == x) {
                runs.last().second = x + 1;
            } else {
                runs.append({x, x + 1});
            }
        }
        return runs;
    }

    // What is wrong with the spans of ink of the line at `top` against those expected, in
    // characters and to a pixel; nothing when they agree.
    QString RunsDiffer(qreal top, const QList<std::pair<qreal, qreal>> &expected) const {
        const QList<std::pair<int, int>> runs = InkRuns(top);
        bool agree = runs.size() == expected.size();
        QString seen;
        for (qsizetype i = 0; i < runs.size(); ++i) {
            seen += QStringLiteral(" [%1, %2]")
                        .arg(runs[i].first / character())
                        .arg(runs[i].second / character());
            agree = agree && qAbs(runs[i].first - expected[i].first * character()) <= 1 &&
                    qAbs(runs[i].second - expected[i].second * character()) <= 1;
        }
        return agree ? QString()
                     : QStringLiteral(" ink at%1").arg(seen.isEmpty() ? u" none"_qs : seen);
    }

    QImage image;
    std::unique_ptr<QPainter> painter;
    std::optional<QFontMetricsF> metrics;
};

bool Near(qreal actual, qreal expected) {
    return qAbs(actual - expected) < 1e-6;
}

} // namespace

class TestTextPrinter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        const Page page(QSize(10, 10));
        QCOMPARE(QFontInfo(page.painter->font()).family(), QStringLiteral("DejaVu Sans Mono"));
        // The tests count in characters; that holds only where each is one average width.
        QCOMPARE(page.metrics->horizontalAdvance(QStringLiteral("AAAAAAAA")), page.tab());
    }

    void tab_moves_to_the_next_stop_of_eight_average_character_widths_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stop");
        QTest::newRow("from the left edge") << QStringLiteral("\t") << 1;
        QTest::newRow("from one character") << QStringLiteral("A\t") << 1;
        QTest::newRow("from seven characters") << QStringLiteral("AAAAAAA\t") << 1;
        QTest::newRow("from a stop itself") << QStringLiteral("AAAAAAAA\t") << 2;
        QTest::newRow("from just past a stop") << QStringLiteral("AAAAAAAAA\t") << 2;
        QTest::newRow("three tabs") << QStringLiteral("\t\t\t") << 3;
        QTest::newRow("a tab after text after a tab") << QStringLiteral("\tAAA\t") << 2;
    }
    void tab_moves_to_the_next_stop_of_eight_average_character_widths() {
        QFETCH(QString, text);
        QFETCH(int, stop);
        Page page(QSize(600, 100));
        TextPrinter device(*page.painter, [] { return true; });
        QVERIFY(device.Write(text));
        QVERIFY(device.Flush());
        QVERIFY2(Near(device.position().x(), stop * page.tab()),
                 qPrintable(QString::number(device.position().x())));
        QCOMPARE(device.position().y(), 0.0);
    }

    // Full blocks ink their whole width, so the ink shows where each text begins and ends; the
    // spans are in characters.
    void rows_line_up_in_columns_and_each_table_has_its_own() {
        Page page(QSize(600, 200));
        TextPrinter device(*page.painter, [] { return true; });
        const QString block = QStringLiteral("\u2588");
        const std::vector<TextPrinter::Row> table = {
            {1, block.repeated(5), block, block.repeated(3)},
            // Blanks after a label and before a value take no room in their columns.
            {1, block.repeated(2) + u"   "_qs, u"  "_qs + block.repeated(3), block},
            // A note on the row above: at its tab stop, and the table goes on after it.
            {5, block, {}, {}},
            {2, block, block.repeated(4), {}},
            // An empty line.
            {},
        };
        QVERIFY(device.WriteTable(table));
        QVERIFY(device.WriteTable({{1, block, block, {}}}));
        const qreal c = page.character();
        const qreal g = device.gap() / c;
        QVERIFY2(g >= 1, qPrintable(QString::number(g)));
        // The labels end by 17 (two tabs and one character) at the latest, the values (four
        // characters at the most) are right-aligned after the gap, and the units follow after
        // another; in the next table the labels end by 9.
        const QList<QList<std::pair<qreal, qreal>>> expected = {
            {{8, 13}, {20 + g, 21 + g}, {21 + 2 * g, 24 + 2 * g}},
            {{8, 10}, {17 + g + 1, 21 + g}, {21 + 2 * g, 22 + 2 * g}},
            {{40, 41}},
            {{16, 17}, {17 + g, 21 + g}},
            {},
            {{8, 9}, {9 + g, 10 + g}},
        };
        qreal top = 0;
        for (qsizetype line = 0; line < expected.size(); ++line) {
            const QString wrong = page.RunsDiffer(top, expected[line]);
            QVERIFY2(wrong.isEmpty(),
                     qPrintable(QStringLiteral("line %1:%2").arg(line).arg(wrong)));
            top += expected[line].isEmpty() ? page.height() : page.spacing();
        }
    }

    // A table starts on a line of its own, and a row indented past the right edge is written
    // as a line of its texts a tab apart.
    void table_starts_on_a_new_line_and_a_row_past_the_edge_is_a_line() {
        const qreal c = Page(QSize(1, 1)).character();
        Page page(QSize(qCeil(20 * c) + 1, 100));
        TextPrinter device(*page.painter, [] { return true; });
        const QString block = QStringLiteral("\u2588");
        QVERIFY(device.Write(block.repeated(2)));
        QVERIFY(device.WriteTable({{3, block, block.repeated(2), block}, {0, block, block, {}}}));
        QVERIFY(device.Write(block));
        QVERIFY(Near(device.position().x(), c));
        // The row at 24 characters: its third tab would pass the edge and starts a line, on
        // which its texts stand a tab apart; the next row is alone in the table's columns.
        const qreal g = device.gap() / c;
        const QList<QList<std::pair<qreal, qreal>>> expected = {
            {{0, 2}}, {}, {{0, 1}, {8, 10}, {16, 17}}, {{0, 1}, {1 + g, 2 + g}}, {{0, 1}},
        };
        qreal top = 0;
        for (qsizetype line = 0; line < expected.size(); ++line) {
            const QString wrong = page.RunsDiffer(top, expected[line]);
            QVERIFY2(wrong.isEmpty(),
                     qPrintable(QStringLiteral("line %1:%2").arg(line).arg(wrong)));
            top += expected[line].isEmpty() ? page.height() : page.spacing();
        }
    }

    // A row too wide for the page leaves the columns to the rows that fit: its value starts in
    // the value column and goes on there on the next line, and its unit comes after the gap.
    void row_too_wide_for_the_page_leaves_the_others_in_their_columns() {
        const qreal c = Page(QSize(1, 1)).character();
        Page page(QSize(qCeil(40 * c) + 1, 100));
        TextPrinter device(*page.painter, [] { return true; });
        const QString block = QStringLiteral("\u2588");
        QVERIFY(device.WriteTable({
            {0, block, block.repeated(3), block},
            {0, block.repeated(3), block.repeated(40), block.repeated(2)},
            {0, block, block, block},
        }));
        const qreal g = device.gap() / c;
        const qreal value = 3 + g; // where the value column starts
        const QList<QList<std::pair<qreal, qreal>>> expected = {
            {{0, 1}, {value, value + 3}, {value + 3 + g, value + 4 + g}},
            {{0, 3}, {value, 40}},
            // The value's last six characters and the unit, the gap between them.
            {{value, value + 6}, {value + 6 + g, value + 8 + g}},
            {{0, 1}, {value + 2, value + 3}, {value + 3 + g, value + 4 + g}},
        };
        for (qsizetype line = 0; line < expected.size(); ++line) {
            const QString wrong = page.RunsDiffer(line * page.spacing(), expected[line]);
            QVERIFY2(wrong.isEmpty(),
                     qPrintable(QStringLiteral("line %1:%2").arg(line).arg(wrong)));
        }
    }

    void tab_past_the_right_edge_starts_a_new_line() {
        Page page(QSize(qCeil(3.5 * Page(QSize(1, 1)).tab()), 100));
        TextPrinter device(*page.painter, [] { return true; });
        QVERIFY(device.Write(u"\t\t\t") && device.Flush());
        QVERIFY(Near(device.position().x(), 3 * page.tab()));
        QVERIFY(device.Write(u"\t") && device.Flush());
        QCOMPARE(device.position().x(), 0.0);
        QVERIFY(Near(device.position().y(), page.height()));
        QVERIFY(device.Write(u"X") && device.Flush());
        QVERIFY(Near(device.position().x(), page.character()));
        const auto ink = page.Ink(page.height(), 2 * page.height());
        QVERIFY(ink && ink->first < page.character());
    }

    void line_end_starts_a_new_line_and_an_empty_line_advances_by_the_font_height() {
        Page page(QSize(300, 200));
        TextPrinter device(*page.painter, [] { return true; });
        QVERIFY(device.Write(u"\tAB\r\n"));
        QCOMPARE(device.position().x(), 0.0);
        QVERIFY(Near(device.position().y(), page.spacing()));
        QVERIFY(device.WriteLine(u""));
        QVERIFY(Near(device.position().y(), page.spacing() + page.height()));
        QVERIFY(device.Write(u"C\nD") && device.Flush());
        QVERIFY(Near(device.position().y(), 2 * page.spacing() + page.height()));
        QVERIFY(Near(device.position().x(), page.character()));
        QVERIFY(!page.Ink(page.spacing(), page.spacing() + page.height()));
    }

    void text_too_long_for_the_line_continues_on_the_next() {
        const qreal character = Page(QSize(1, 1)).character();
        Page page(QSize(qCeil(10.5 * character), 100));
        TextPrinter device(*page.painter, [] { return true; });
        // Twenty-five characters on lines of ten: ten, ten and five, none of them lost.
        QVERIFY(device.Write(u"\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588"
                             u"\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588"
                             u"\u2588\u2588\u2588\u2588\u2588"));
        QVERIFY(device.Flush());
        QVERIFY(Near(device.position().y(), 2 * page.spacing()));
        QVERIFY(Near(device.position().x(), 5 * character));
        for (int line = 0; line < 3; ++line) {
            const auto ink = page.LineInk(line);
            QVERIFY(ink);
            QCOMPARE(ink->first, 0);
            const int characters = line < 2 ? 10 : 5;
            QVERIFY2(qAbs(ink->second + 1 - qRound(characters * character)) <= 1,
                     qPrintable(QStringLiteral("line %1 ends at %2").arg(line).arg(ink->second)));
        }
    }

    void new_page_when_the_next_line_does_not_fit_data() {
        QTest::addColumn<bool>("table");
        QTest::newRow("lines of one text") << false;
        QTest::newRow("rows of a table") << true;
    }
    void new_page_when_the_next_line_does_not_fit() {
        QFETCH(bool, table);
        const Page probe(QSize(1, 1));
        // Room for three lines and a half.
        Page page(QSize(200, qFloor(2 * probe.spacing() + 1.5 * probe.height())));
        int pagesStarted = 0;
        TextPrinter device(*page.painter, [&] {
            page.image.fill(Qt::white);
            ++pagesStarted;
            return true;
        });
        std::vector<TextPrinter::Row> rows;
        for (int number = 1; number <= 7; ++number) {
            if (table) {
                rows.push_back({0, QStringLiteral("Line"), QString::number(number), {}});
            } else {
                QVERIFY(device.WriteLine(QStringLiteral("Line %1").arg(number)));
            }
        }
        QVERIFY(!table || device.WriteTable(rows));
        QVERIFY(device.Flush());
        QCOMPARE(pagesStarted, 2); // lines 1-3, 4-6 and 7
        QCOMPARE(device.pages(), 3);
        QVERIFY(page.LineInk(0));
        QVERIFY(!page.LineInk(1));
        // Empty lines at the foot of a page start no page of their own, and no line end
        // leaves an empty page behind.
        QVERIFY(device.Write(u"\n\n\n\n\n\n\n"));
        QCOMPARE(pagesStarted, 2);
        QVERIFY(device.Write(u"Line 8") && device.Flush());
        QCOMPARE(pagesStarted, 3);
        QCOMPARE(device.position().y(), 0.0);
    }

    // The report's page is written from its rows, and the text device's lines carry all of
    // them: the same page from the rows, from the rows in the user's language as the printing
    // takes them, and from the lines read back, in English and in another language, whatever
    // tabs the lines carry.
    void report_page_comes_from_the_rows_not_from_the_tabs_of_the_lines() {
        const auto pageOf = [](const Report &report, const ReportTranslator &translate = {}) {
            Page page(QSize(900, 1400));
            TextPrinter device(*page.painter, [] { return true; });
            const bool written = WriteReportRows(device, report, translate);
            page.painter->end();
            return written ? page.image : QImage();
        };
        const ReportTranslator translate = [](const Phrase &phrase) {
            return phrase.English() == "Gearing Type" ? std::string("Druh soukol\u00ED")
                                                      : phrase.English();
        };
        const std::function<void(DesignState &)> states[] = {
            [](DesignState &) {},
            [](DesignState &design) { ChooseBevel(design); },
            [](DesignState &design) {
                ChooseRack(design);
                design.ForceInput = true;
                design.F2 = 12500;
            },
        };
        for (const std::function<void(DesignState &)> &set : states) {
            DesignState design;
            InitDesignState(design);
            set(design);
            Recalculate(design);
            const Report report =
                ReportRows(design, "Preliminary Estimation", "14 220, case hardened");
            const QImage page = pageOf(report);
            QVERIFY(!page.isNull());
            QCOMPARE(pageOf(ReportOfLines(ReportLines(report))), page);
            const QImage translated = pageOf(report, translate);
            QVERIFY(translated != page);
            QCOMPARE(pageOf(TranslatedReport(report, translate)), translated);
            QCOMPARE(pageOf(ReportOfLines(ReportLines(report, translate))), translated);

            // One tab more after every label moves the values in the lines, not on the page.
            Report moved = report;
            for (ReportBlock &block : moved) {
                for (ReportRow &row : block.rows) {
                    row.tabsToValue += row.IsText() ? 0 : 1;
                }
            }
            QVERIFY(ReportLines(moved) != ReportLines(report));
            QCOMPARE(pageOf(moved), page);
            QCOMPARE(pageOf(ReportOfLines(ReportLines(moved))), page);
        }
    }

    void page_that_cannot_be_started_stops_the_device() {
        const Page probe(QSize(1, 1));
        Page page(QSize(200, qFloor(1.5 * probe.height())));
        int attempts = 0;
        TextPrinter device(*page.painter, [&] {
            ++attempts;
            page.image.fill(Qt::white);
            return false;
        });
        QVERIFY(device.WriteLine(u"First"));
        QVERIFY(!device.WriteLine(u"Second"));
        QVERIFY(!device.WriteLine(u"Third"));
        QCOMPARE(attempts, 1);
        QVERIFY(!page.Ink(0, page.image.height())); // nothing was written after the failure
    }
};

GEARMOD_TEST_MAIN(TestTextPrinter)
#include "test_textprinter.moc"
