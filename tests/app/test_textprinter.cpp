#include "app/printing/TextPrinter.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>
#include <optional>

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
    // The spans of columns [from, to) with ink in the middle of a text line, left to right.
    QList<std::pair<int, int>> InkRuns(int line) const {
        const int y = qRound(line * spacing() + height() / 2);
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
        QVERIFY2(Near(device.position().x(), stop * page.tab()),
                 qPrintable(QString::number(device.position().x())));
        QCOMPARE(device.position().y(), 0.0);
    }

    void text_after_tabs_is_printed_at_the_tab_stop() {
        Page page(QSize(600, 100));
        TextPrinter device(*page.painter, [] { return true; });
        // Full blocks ink their whole width, so the ink shows where each run begins and ends.
        QVERIFY(device.Write(u"\u2588\u2588\t\u2588\t\t\u2588\u2588\u2588"));
        const qreal c = page.character();
        const qreal t = page.tab();
        const QList<std::pair<qreal, qreal>> expected = {
            {0, 2 * c}, {t, t + c}, {3 * t, 3 * t + 3 * c}};
        const QList<std::pair<int, int>> runs = page.InkRuns(0);
        QCOMPARE(runs.size(), expected.size());
        for (qsizetype i = 0; i < runs.size(); ++i) {
            QVERIFY2(qAbs(runs[i].first - expected[i].first) <= 1 &&
                         qAbs(runs[i].second - expected[i].second) <= 1,
                     qPrintable(QStringLiteral("run %1 from %2 to %3")
                                    .arg(i)
                                    .arg(runs[i].first)
                                    .arg(runs[i].second)));
        }
    }

    void tab_past_the_right_edge_starts_a_new_line() {
        Page page(QSize(qCeil(3.5 * Page(QSize(1, 1)).tab()), 100));
        TextPrinter device(*page.painter, [] { return true; });
        QVERIFY(device.Write(u"\t\t\t"));
        QVERIFY(Near(device.position().x(), 3 * page.tab()));
        QVERIFY(device.Write(u"\t"));
        QCOMPARE(device.position().x(), 0.0);
        QVERIFY(Near(device.position().y(), page.height()));
        QVERIFY(device.Write(u"X"));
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
        QVERIFY(device.Write(u"C\nD"));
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

    void new_page_when_the_next_line_does_not_fit() {
        const Page probe(QSize(1, 1));
        // Room for three lines and a half.
        Page page(QSize(200, qFloor(2 * probe.spacing() + 1.5 * probe.height())));
        int pagesStarted = 0;
        QList<QImage> finished;
        TextPrinter device(*page.painter, [&] {
            finished.append(page.image.copy());
            page.image.fill(Qt::white);
            ++pagesStarted;
            return true;
        });
        for (int line = 1; line <= 7; ++line) {
            QVERIFY(device.WriteLine(QStringLiteral("Line %1").arg(line)));
        }
        QCOMPARE(pagesStarted, 2); // lines 1-3, 4-6 and 7
        QCOMPARE(device.pages(), 3);
        QVERIFY(page.LineInk(0));
        QVERIFY(!page.LineInk(1));
        // Empty lines at the foot of a page start no page of their own, and no line end
        // leaves an empty page behind.
        QVERIFY(device.Write(u"\n\n\n\n\n\n\n"));
        QCOMPARE(pagesStarted, 2);
        QVERIFY(device.Write(u"Line 8"));
        QCOMPARE(pagesStarted, 3);
        QCOMPARE(device.position().y(), 0.0);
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

QTEST_MAIN(TestTextPrinter)
#include "test_textprinter.moc"
