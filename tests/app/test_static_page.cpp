// The painted pages of the module table and the help windows: composed on the first show,
// painted where their layout says and sharp at any pixel density, and read out to assistive
// technology in reading order.

#include "MainWindowFixture.h"
#include "StaticWindows.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace gearmod;

namespace {

QColor Face(Which which) {
    return Window(which)->palette().color(QPalette::Window);
}

// How far a pixel is from the face colour: 0 on the bare face, 255 for black on a white face.
int Ink(QRgb pixel, const QColor &face) {
    return std::max({std::abs(qRed(pixel) - face.red()), std::abs(qGreen(pixel) - face.green()),
                     std::abs(qBlue(pixel) - face.blue())});
}

// The page as the user sees it, at a pixel ratio.
QImage Render(Which which, qreal ratio) {
    StaticPage *page = Window(which)->Page();
    QImage image(page->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Face(which));
    page->render(&image);
    return image;
}

} // namespace

class TestStaticPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { StartProgram(); }
    void cleanupTestCase() { DestroyWindows(); }

    void windows_data() {
        AddWindowRows({Which::Help1, Which::Help3, Which::Help4, Which::Moduly});
    }

    // Runs first: nothing has shown the windows yet.
    void the_page_is_composed_on_the_first_show_and_covers_the_client_area_data() {
        windows_data();
    }
    void the_page_is_composed_on_the_first_show_and_covers_the_client_area() {
        QFETCH(Which, which);
        StaticWindow *window = Window(which);
        QVERIFY(!HasPage(window));
        QCOMPARE(window->findChild<StaticPage *>(), nullptr);

        window->show();
        QVERIFY(HasPage(window));
        StaticPage *page = window->findChild<StaticPage *>();
        QCOMPARE(page, window->Page());
        QVERIFY(page->isVisible());
        QCOMPARE(page->geometry(), window->rect());
        QVERIFY(!page->Layout().Runs().isEmpty());
        window->hide();
        // Composed once: a second show keeps the page.
        window->show();
        QCOMPARE(window->Page(), page);
        window->hide();
    }

    void every_word_is_painted_in_its_box_and_nothing_outside_the_layout_data() { windows_data(); }
    void every_word_is_painted_in_its_box_and_nothing_outside_the_layout() {
        QFETCH(Which, which);
        const PageLayout &layout = Layout(which);
        const QImage image = Render(which, 1);
        const QColor face = Face(which);

        QList<QRect> allowed = layout.Lines() + layout.Bars();
        for (const PageRun &run : layout.Runs()) {
            for (const PageWord &word : Words(run)) {
                // Antialiasing may tint a pixel next to the ink.
                const QRect around = word.ink.adjusted(-1, -1, 1, 1);
                allowed << around;
                int darkest = 0;
                for (int y = around.top(); y <= around.bottom(); ++y) {
                    for (int x = around.left(); x <= around.right(); ++x) {
                        darkest = std::max(darkest, Ink(image.pixel(x, y), face));
                    }
                }
                // Black letters: dark, even a full stop.
                QVERIFY2(darkest > 100, qPrintable(word.text + " " + QString::number(darkest)));
                // A letter's ink may reach a pixel or two past the advance of its line box.
                QVERIFY2(run.box.adjusted(-2, 0, 2, 0).contains(word.ink), qPrintable(word.text));
            }
        }
        int stray = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (Ink(image.pixel(x, y), face) == 0) {
                    continue;
                }
                const QPoint p(x, y);
                const bool inside = std::any_of(allowed.begin(), allowed.end(),
                                                [&](const QRect &r) { return r.contains(p); });
                if (!inside) {
                    qWarning() << "ink outside the layout at" << p;
                    ++stray;
                }
            }
        }
        QCOMPARE(stray, 0);
    }

    void lines_and_bars_are_black_and_as_thick_as_laid_out_at_any_pixel_ratio_data() {
        QTest::addColumn<Which>("which");
        QTest::addColumn<qreal>("ratio");
        for (qreal ratio : {1.0, 2.0}) {
            const QByteArray suffix = ratio == 1 ? " @1x" : " @2x";
            QTest::newRow("Help_1" + suffix) << Which::Help1 << ratio;
            QTest::newRow("Help_4" + suffix) << Which::Help4 << ratio;
            QTest::newRow("Tabulka_modulu" + suffix) << Which::Moduly << ratio;
        }
    }
    void lines_and_bars_are_black_and_as_thick_as_laid_out_at_any_pixel_ratio() {
        QFETCH(Which, which);
        QFETCH(qreal, ratio);
        const PageLayout &layout = Layout(which);
        const QImage image = Render(which, ratio);
        const QList<QRect> painted = layout.Lines() + layout.Bars();
        QVERIFY(!painted.isEmpty());
        const auto device = [&](const QRect &r) {
            return QRect(r.topLeft() * ratio, r.size() * ratio);
        };
        for (const QRect &rect : painted) {
            const QRect d = device(rect);
            for (int y = d.top(); y <= d.bottom(); ++y) {
                for (int x = d.left(); x <= d.right(); ++x) {
                    QCOMPARE(QColor(image.pixel(x, y)), QColor(Qt::black));
                }
            }
        }
        // The fraction bars are 2 pixels high with bare face above and below: a sharp edge, no
        // blur into the next device pixel.
        for (const QRect &bar : layout.Bars()) {
            QCOMPARE(bar.height(), 2);
            const QRect d = device(bar);
            QCOMPARE(QColor(image.pixel(d.center().x(), d.top() - 1)), Face(which));
            QCOMPARE(QColor(image.pixel(d.center().x(), d.bottom() + 1)), Face(which));
        }
    }

    void text_is_drawn_at_the_device_resolution_data() { windows_data(); }
    void text_is_drawn_at_the_device_resolution() {
        // Drawn at twice the resolution, the letters are finer than the 1x picture scaled up:
        // many 2 x 2 blocks of device pixels inside the ink are not of one colour.
        QFETCH(Which, which);
        const QImage image = Render(which, 2);
        int blocks = 0;
        int mixed = 0;
        for (const PageRun &run : Layout(which).Runs()) {
            for (const PageWord &word : Words(run)) {
                const QRect &ink = word.ink;
                for (int y = ink.top(); y <= ink.bottom(); ++y) {
                    for (int x = ink.left(); x <= ink.right(); ++x) {
                        const QRgb a = image.pixel(2 * x, 2 * y);
                        const bool same = image.pixel(2 * x + 1, 2 * y) == a &&
                                          image.pixel(2 * x, 2 * y + 1) == a &&
                                          image.pixel(2 * x + 1, 2 * y + 1) == a;
                        ++blocks;
                        mixed += same ? 0 : 1;
                    }
                }
            }
        }
        QVERIFY(blocks > 0);
        QVERIFY2(mixed * 4 > blocks, qPrintable(QStringLiteral("%1 of %2").arg(mixed).arg(blocks)));
    }

    void the_runs_are_static_texts_of_the_page_in_reading_order_data() {
        QTest::addColumn<Which>("which");
        // Texts that a reader meets in this order (other texts may come between them).
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Help_1") << Which::Help1
                                << QStringList{"ψ",
                                               "cos β",
                                               "b    - facewidth [mm]",
                                               "R   - outside cone distance [mm]",
                                               "CYLINDRICAL  ( SPUR AND HELICAL ) GEARS",
                                               "BEVEL GEARS",
                                               ("which can move between 0,25···0,35. If outside, "
                                                "its value will blink redish."),
                                               "2·sin δ"};
        QTest::newRow("Help_3") << Which::Help3
                                << QStringList{
                                       "K", "Hβ", "-  Face Load Distribution Factor (surface)",
                                       ("Range from 1 (uniform contact along the facewidth)  "
                                        "to circa 2,5 (one edge contact)"),
                                       "Note - "};
        QTest::newRow("Help_4") << Which::Help4
                                << QStringList{"APPROXIMATE VALUES OF A FACTOR KA",
                                               "Gearbox Loading by a Driven Machine",
                                               "Moderate        Medium         Heavy",
                                               "Shock            Shock          Shock",
                                               ("1,0                 1,25              1,5      "
                                                "          1,75"),
                                               ("1,5                 1,75              2,0      "
                                                "          2,25"),
                                               "EXAMPLES OF DRIVEN MACHINES",
                                               "Driven Machines",
                                               "EXAMPLES OF PRIME MOVERS",
                                               "single cylinder engine"};
        QTest::newRow("Tabulka_modulu")
            << Which::Moduly
            << QStringList{("Rank 1    Rank 2      Rank 1    Rank 2      Rank 1    Rank 2      "
                            "Rank 1    Rank 2"),
                           "0,05",
                           "0,5",
                           "5",
                           "50",
                           "0,055",
                           "100",
                           "4,5",
                           "Rank 1 - preferred",
                           "Rank 2 - second",
                           "choice"};
    }
    void the_runs_are_static_texts_of_the_page_in_reading_order() {
        QFETCH(Which, which);
        QFETCH(QStringList, order);
        StaticPage *page = Window(which)->Page();
        const QList<PageRun> &runs = page->Layout().Runs();

        QAccessibleInterface *pane = QAccessible::queryAccessibleInterface(page);
        QVERIFY(pane != nullptr);
        QCOMPARE(pane->object(), page);
        QCOMPARE(pane->role(), QAccessible::Pane);
        QCOMPARE(pane->text(QAccessible::Name), Window(which)->windowTitle());
        QCOMPARE(pane->childCount(), runs.size());

        QStringList texts;
        for (int i = 0; i < pane->childCount(); ++i) {
            QAccessibleInterface *run = pane->child(i);
            QVERIFY(run != nullptr && run->isValid());
            QCOMPARE(run->role(), QAccessible::StaticText);
            QCOMPARE(run->text(QAccessible::Name), runs.at(i).text);
            QCOMPARE(run->parent(), pane);
            QCOMPARE(pane->indexOfChild(run), i);
            QCOMPARE(pane->child(i), run);
            const QRect box = runs.at(i).box;
            QCOMPARE(run->rect(), QRect(page->mapToGlobal(box.topLeft()), box.size()));
            QVERIFY(run->state().readOnly);
            texts << run->text(QAccessible::Name);
        }
        // The whole text, blanks and all, in the same order.
        QCOMPARE(pane->text(QAccessible::Description), texts.join(QLatin1Char('\n')));

        qsizetype at = -1;
        for (const QString &text : order) {
            const qsizetype next = texts.indexOf(text, at + 1);
            QVERIFY2(next > at, qPrintable(text));
            at = next;
        }

        // A point of the page names the run that stands there.
        Window(which)->show();
        const QRect box = runs.last().box;
        QAccessibleInterface *found =
            pane->childAt(page->mapToGlobal(box.center()).x(), page->mapToGlobal(box.center()).y());
        QVERIFY(found != nullptr);
        QVERIFY(found->rect().contains(page->mapToGlobal(box.center())));
        QVERIFY(!found->state().invisible);
        Window(which)->hide();
        QVERIFY(pane->child(0)->state().invisible);
    }
};

QTEST_MAIN(TestStaticPage)
#include "test_static_page.moc"
