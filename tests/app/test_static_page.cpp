// The painted pages of the module table and the help windows: composed on the first show,
// painted where their layout says and sharp at any pixel density, and read out to assistive
// technology in reading order.

#include "MainWindowFixture.h"
#include "StaticWindows.h"
#include "TestMain.h"
#include "app/look/WindowLook.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QRegularExpression>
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

// The interface of a table of a page, as a reader finds it among the page's parts.
QAccessibleInterface *TableInterface(StaticPage *page, int table) {
    QAccessibleInterface *pane = QAccessible::queryAccessibleInterface(page);
    for (int i = 0; i < pane->childCount(); ++i) {
        if (page->Layout().Reading().at(i).table == table) {
            return pane->child(i);
        }
    }
    return nullptr;
}

// The page's window shown and active, the page in the focus as the window opens it.
StaticPage *OpenPage(Which which) {
    StaticWindow *window = Window(which);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitFor([window] { return window->isActiveWindow(); })) {
        return nullptr;
    }
    return window->Page();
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

    // Everything painted is read, once: each word of a run of text, and each symbol as a
    // whole. The module table reads as a column of each rank: its heads once, not over every
    // column pair, and not the blanks "--" that stand for no module.
    void every_painted_word_is_read_once_data() { windows_data(); }
    void every_painted_word_is_read_once() {
        QFETCH(Which, which);
        const PageLayout &layout = Layout(which);
        QList<ReadingLine> lines;
        for (const ReadingPart &part : layout.Reading()) {
            lines << (part.table < 0 ? part.lines : layout.Tables().at(part.table).cells);
        }
        // How often each word (run, first letter) or each whole run (run, -1) is read.
        QMap<std::pair<int, int>, int> read;
        for (const ReadingLine &line : lines) {
            for (const ReadingPiece &piece : line) {
                if (piece.from < 0) {
                    for (const int run : piece.runs) {
                        ++read[{run, -1}];
                    }
                    continue;
                }
                QCOMPARE(piece.runs.size(), 1);
                for (const PageWord &word : Words(layout.Runs().at(piece.runs.first()))) {
                    if (word.from >= piece.from && word.from < piece.from + piece.text.size()) {
                        ++read[{piece.runs.first(), word.from}];
                    }
                }
            }
        }
        const int firstPairEnd = static_cast<int>(QStringLiteral("Rank 1    Rank 2").size());
        for (const PageRun &run : layout.Runs()) {
            const int whole = read.value({run.index, -1});
            for (const PageWord &word : Words(run)) {
                const int times = whole + read.value({run.index, word.from});
                const bool unread =
                    which == Which::Moduly && (word.text == QStringLiteral("--") ||
                                               (run.index == 0 && word.from >= firstPairEnd));
                const int wanted = unread ? 0 : 1;
                QVERIFY2(times == wanted, qPrintable(QStringLiteral("%1 (run %2) read %3 times")
                                                         .arg(word.text)
                                                         .arg(run.index)
                                                         .arg(times)));
            }
        }
    }

    // The page is a pane of its parts in reading order: each block of lines a static text
    // whose text is its lines, each letter where it is drawn; each table a table of its cells,
    // numbered row by row, the column heads first.
    void the_page_reads_as_its_blocks_of_text_and_its_tables_data() { windows_data(); }
    void the_page_reads_as_its_blocks_of_text_and_its_tables() {
        QFETCH(Which, which);
        StaticPage *page = Window(which)->Page();
        const PageLayout &layout = page->Layout();
        Window(which)->show();
        QAccessibleInterface *pane = QAccessible::queryAccessibleInterface(page);
        QVERIFY(pane != nullptr);
        QCOMPARE(pane->role(), QAccessible::Pane);
        QCOMPARE(pane->text(QAccessible::Name), Window(which)->windowTitle());
        QCOMPARE(pane->childCount(), layout.Reading().size());
        QStringList read;
        for (int i = 0; i < pane->childCount(); ++i) {
            QAccessibleInterface *part = pane->child(i);
            QVERIFY(part != nullptr && part->isValid());
            QCOMPARE(part->parent(), pane);
            QCOMPARE(pane->indexOfChild(part), i);
            QVERIFY(!part->state().invisible);
            QVERIFY(pane->childAt(part->rect().center().x(), part->rect().center().y()) != nullptr);
            const ReadingPart &reading = layout.Reading().at(i);
            if (reading.table < 0) {
                QCOMPARE(part->role(), QAccessible::StaticText);
                QAccessibleTextInterface *text = part->textInterface();
                QVERIFY(text != nullptr);
                QCOMPARE(part->text(QAccessible::Name), reading.Text());
                QCOMPARE(text->text(0, -1), reading.Text());
                ExpectLettersWhereDrawn(page, text, reading);
                read << reading.Text();
                continue;
            }
            const PageTable &table = layout.Tables().at(reading.table);
            QCOMPARE(part->role(), QAccessible::Table);
            QAccessibleTableInterface *cells = part->tableInterface();
            QCOMPARE(cells->rowCount(), table.rows);
            QCOMPARE(cells->columnCount(), table.columns);
            QCOMPARE(part->childCount(), table.rows * table.columns);
            for (int row = 0; row < table.rows; ++row) {
                for (int column = 0; column < table.columns; ++column) {
                    QAccessibleInterface *cell = cells->cellAt(row, column);
                    QCOMPARE(cell, part->child(row * table.columns + column));
                    QCOMPARE(part->indexOfChild(cell), row * table.columns + column);
                    QCOMPARE(cell->parent(), part);
                    QCOMPARE(cell->text(QAccessible::Name), TextOf(table.Cell(row, column)));
                    const QAccessible::Role role = row == 0 ? QAccessible::ColumnHeader
                                                   : column == 0 && table.rowHeaders
                                                       ? QAccessible::RowHeader
                                                       : QAccessible::Cell;
                    QCOMPARE(cell->role(), role);
                    QAccessibleTableCellInterface *place = cell->tableCellInterface();
                    QCOMPARE(place->rowIndex(), row);
                    QCOMPARE(place->columnIndex(), column);
                    QCOMPARE(place->columnHeaderCells(),
                             QList<QAccessibleInterface *>{cells->cellAt(0, column)});
                    QCOMPARE(place->rowHeaderCells().size(), row > 0 && table.rowHeaders ? 1 : 0);
                    if (!cell->text(QAccessible::Name).isEmpty()) {
                        QVERIFY(part->rect().contains(cell->rect()));
                        QCOMPARE(
                            part->childAt(cell->rect().center().x(), cell->rect().center().y()),
                            cell);
                    }
                }
            }
            // No cell beyond the table.
            QVERIFY(!cells->cellAt(table.rows, 0)->isValid());
            QVERIFY(!cells->cellAt(0, -1)->isValid());
        }
        Window(which)->hide();
        QVERIFY(pane->child(0)->state().invisible);
    }

    // A reader hears a number with its decimal comma as a number of thousands, and the dots of
    // a range as nothing or as "dot dot dot": a word reads with a decimal point and a range
    // with "to", each piece at the letters that draw it.
    void a_word_reads_its_decimal_comma_as_a_point_and_its_range_as_to_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("read");
        QTest::newRow("module") << "1,125"
                                << "1.125";
        QTest::newRow("small module") << "0,055"
                                      << "0.055";
        QTest::newRow("KA") << "1,0"
                            << "1.0";
        QTest::newRow("whole number") << "100"
                                      << "100";
        QTest::newRow("range") << "10···25,"
                               << "10 to 25,";
        QTest::newRow("range of decimals") << "0,25···0,35."
                                           << "0.25 to 0.35.";
        QTest::newRow("list of numbers") << "3,4,5)"
                                         << "3,4,5)";
        QTest::newRow("words and commas") << "worm),"
                                          << "worm),";
        QTest::newRow("dash") << "--"
                              << "--";
    }
    void a_word_reads_its_decimal_comma_as_a_point_and_its_range_as_to() {
        QFETCH(QString, shown);
        QFETCH(QString, read);
        const QString line = QStringLiteral("at ") + shown + QStringLiteral(" mm");
        const ReadingLine pieces = SpokenWord(line, 3, static_cast<int>(shown.size()), 7);
        QCOMPARE(TextOf(pieces), read);
        for (const ReadingPiece &piece : pieces) {
            if (piece.runs.isEmpty()) {
                QCOMPARE(piece.text, QStringLiteral(" "));
                continue;
            }
            QCOMPARE(piece.runs, QList<int>{7});
            // Letter for letter on the shown text, within the word.
            QVERIFY(piece.from >= 3 && piece.from + piece.text.size() <= 3 + shown.size());
            for (int at = 0; at < piece.text.size(); ++at) {
                const QChar drawn = line.at(piece.from + at);
                const QChar said = piece.text.at(at);
                QVERIFY2(drawn == said || (drawn == ',' && said == '.') || drawn == QChar(0xB7),
                         qPrintable(piece.text));
            }
        }
    }

    // What each page shows keeps the standard's decimal comma and its dots; what a reader reads
    // of it has neither.
    void no_page_reads_a_decimal_comma_or_the_dots_of_a_range_data() { windows_data(); }
    void no_page_reads_a_decimal_comma_or_the_dots_of_a_range() {
        QFETCH(Which, which);
        const PageLayout &layout = Layout(which);
        static const QRegularExpression decimalComma(QStringLiteral("\\d,\\d"));
        const QString read = layout.ReadingText();
        QVERIFY2(!read.contains(decimalComma), qPrintable(read));
        QVERIFY(!read.contains(QChar(0xB7) + QString(QChar(0xB7))));
        QString shown;
        for (const PageRun &run : layout.Runs()) {
            shown += run.text + QLatin1Char('\n');
        }
        QVERIFY(shown.contains(decimalComma) || which == Which::Help1);
        if (which == Which::Help1) {
            QVERIFY(shown.contains(QStringLiteral("0,25···0,35")));
            QVERIFY(read.contains(QStringLiteral("between 0.25 to 0.35. If outside")));
            QVERIFY(
                read.contains(QStringLiteral("between 10 to 25, exceptionally between 5 to 35.")));
        }
    }

    void tables_data() { AddWindowRows({Which::Help4, Which::Moduly}); }

    // From the keyboard alone: the window opens with its page in the focus; Tab goes into each
    // table in reading order and back to the page, Shift+Tab the other way; the arrow keys and
    // Home, End, Page Up, Page Down move the current cell within its table. A reader is told of
    // each cell as the focus, and reads it with its row and column heads; the table reads it
    // as its selected cell.
    void tab_and_the_arrow_keys_walk_the_tables_cell_by_cell_data() { tables_data(); }
    void tab_and_the_arrow_keys_walk_the_tables_cell_by_cell() {
        QFETCH(Which, which);
        StaticPage *page = OpenPage(which);
        QVERIFY(page != nullptr);
        QCOMPARE(QApplication::focusWidget(), page);
        QCOMPARE(page->CurrentTable(), -1);
        const PageLayout &layout = page->Layout();
        QAccessibleInterface *pane = QAccessible::queryAccessibleInterface(page);
        QCOMPARE(pane->focusChild(), nullptr);

        // The cell in the focus, as a reader asks for it, with its row and column heads.
        const auto expectCurrent = [&](int table, int row, int column) -> QString {
            if (page->CurrentTable() != table || page->CurrentRow() != row ||
                page->CurrentColumn() != column) {
                return QStringLiteral("current %1 (%2, %3), not %4 (%5, %6)")
                    .arg(page->CurrentTable())
                    .arg(page->CurrentRow())
                    .arg(page->CurrentColumn())
                    .arg(table)
                    .arg(row)
                    .arg(column);
            }
            QAccessibleInterface *owner = TableInterface(page, table);
            QAccessibleInterface *cell = owner->tableInterface()->cellAt(row, column);
            const PageTable &cells = layout.Tables().at(table);
            const QAccessibleTableCellInterface *place = cell->tableCellInterface();
            const bool rowHead = cells.rowHeaders && row > 0;
            const QString name = cell->text(QAccessible::Name);
            if (!cell->state().focused || !cell->state().selected || !cell->state().focusable ||
                pane->focusChild() != cell || owner->focusChild() != cell ||
                owner->tableInterface()->selectedCells() != QList<QAccessibleInterface *>{cell} ||
                name != TextOf(cells.Cell(row, column)) ||
                place->columnHeaderCells().first()->text(QAccessible::Name) !=
                    TextOf(cells.Cell(0, column)) ||
                (rowHead && place->rowHeaderCells().first()->text(QAccessible::Name) !=
                                TextOf(cells.Cell(row, 0)))) {
                return QStringLiteral("the cell %1 (%2, %3) %4 is not read as the focus")
                    .arg(table)
                    .arg(row)
                    .arg(column)
                    .arg(name);
            }
            return {};
        };
        const auto tables = static_cast<int>(layout.Tables().size());
        for (int table = 0; table < tables; ++table) {
            const PageTable &cells = layout.Tables().at(table);
            QTest::keyClick(page, Qt::Key_Tab);
            const int first = cells.rowHeaders ? 1 : 0;
            QVERIFY2(expectCurrent(table, 1, first).isEmpty(),
                     qPrintable(expectCurrent(table, 1, first)));
            QTest::keyClick(page, Qt::Key_Right);
            QVERIFY2(expectCurrent(table, 1, std::min(first + 1, cells.columns - 1)).isEmpty(),
                     qPrintable(expectCurrent(table, 1, std::min(first + 1, cells.columns - 1))));
            QTest::keyClick(page, Qt::Key_Down);
            QVERIFY2(expectCurrent(table, 2, std::min(first + 1, cells.columns - 1)).isEmpty(),
                     qPrintable(expectCurrent(table, 2, std::min(first + 1, cells.columns - 1))));
            QTest::keyClick(page, Qt::Key_End);
            QVERIFY2(expectCurrent(table, 2, cells.columns - 1).isEmpty(),
                     qPrintable(expectCurrent(table, 2, cells.columns - 1)));
            QTest::keyClick(page, Qt::Key_Home);
            QVERIFY2(expectCurrent(table, 2, 0).isEmpty(), qPrintable(expectCurrent(table, 2, 0)));
            QTest::keyClick(page, Qt::Key_PageDown);
            QVERIFY2(expectCurrent(table, cells.rows - 1, 0).isEmpty(),
                     qPrintable(expectCurrent(table, cells.rows - 1, 0)));
            // At the edge a key goes no further.
            QTest::keyClick(page, Qt::Key_Down);
            QTest::keyClick(page, Qt::Key_Left);
            QVERIFY2(expectCurrent(table, cells.rows - 1, 0).isEmpty(),
                     qPrintable(expectCurrent(table, cells.rows - 1, 0)));
            QTest::keyClick(page, Qt::Key_Up);
            QVERIFY2(expectCurrent(table, cells.rows - 2, 0).isEmpty(),
                     qPrintable(expectCurrent(table, cells.rows - 2, 0)));
            QTest::keyClick(page, Qt::Key_End, Qt::ControlModifier);
            QVERIFY2(expectCurrent(table, cells.rows - 1, cells.columns - 1).isEmpty(),
                     qPrintable(expectCurrent(table, cells.rows - 1, cells.columns - 1)));
            QTest::keyClick(page, Qt::Key_PageUp);
            QVERIFY2(expectCurrent(table, 0, cells.columns - 1).isEmpty(),
                     qPrintable(expectCurrent(table, 0, cells.columns - 1)));
            QTest::keyClick(page, Qt::Key_Home, Qt::ControlModifier);
            QVERIFY2(expectCurrent(table, 0, 0).isEmpty(), qPrintable(expectCurrent(table, 0, 0)));
        }
        // Past the last table the page itself: no cell is current, and the page is the focus.
        QTest::keyClick(page, Qt::Key_Tab);
        QCOMPARE(page->CurrentTable(), -1);
        QCOMPARE(pane->focusChild(), nullptr);
        QVERIFY(pane->state().focused);
        QTest::keyClick(page, Qt::Key_Backtab);
        QVERIFY2(
            expectCurrent(tables - 1, 1, layout.Tables().last().rowHeaders ? 1 : 0).isEmpty(),
            qPrintable(expectCurrent(tables - 1, 1, layout.Tables().last().rowHeaders ? 1 : 0)));
        QCOMPARE(QApplication::focusWidget(), page);

        // Esc still closes the window, and the window opens again at its page.
        QTest::keyClick(page, Qt::Key_Escape);
        QVERIFY(!Window(which)->isVisible());
        QCOMPARE(OpenPage(which)->CurrentTable(), -1);
        Window(which)->hide();
    }

    // A click on a cell makes it the current one; a click beside the tables leaves the current
    // cell as it is.
    void a_click_on_a_cell_makes_it_current_data() { tables_data(); }
    void a_click_on_a_cell_makes_it_current() {
        QFETCH(Which, which);
        StaticPage *page = OpenPage(which);
        QVERIFY(page != nullptr);
        const PageLayout &layout = page->Layout();
        const int table = static_cast<int>(layout.Tables().size()) - 1;
        const PageTable &cells = layout.Tables().at(table);
        const int row = cells.rows - 1;
        const int column = cells.columns - 1;
        QVERIFY(!TextOf(cells.Cell(row, 0)).isEmpty());
        QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier,
                          page->CellBox(table, row, 0).center());
        QCOMPARE(page->CurrentTable(), table);
        QCOMPARE(page->CurrentRow(), row);
        QCOMPARE(page->CurrentColumn(), 0);
        QCOMPARE(QApplication::focusWidget(), page);
        QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        QCOMPARE(page->CurrentTable(), table);
        QTest::keyClick(page, Qt::Key_End);
        QCOMPARE(page->CurrentColumn(), column);
        Window(which)->hide();
    }

    // The mark of the current table and cell is painted in the highlight only while the page has
    // the focus; without it, the page is as it is laid out to the pixel.
    void the_focus_mark_stands_only_while_a_table_has_the_focus_data() { tables_data(); }
    void the_focus_mark_stands_only_while_a_table_has_the_focus() {
        QFETCH(Which, which);
        StaticPage *page = OpenPage(which);
        QVERIFY(page != nullptr);
        const QImage plain = page->grab().toImage();
        QTest::keyClick(page, Qt::Key_Tab);
        QTest::keyClick(page, Qt::Key_Down);
        const QImage marked = page->grab().toImage();
        const QRect table = page->TableMark();
        const QRect cell = page->CellMark();
        QVERIFY(!table.isEmpty() && !cell.isEmpty());
        QVERIFY(table.contains(cell));
        // The highlight, or the colour nearest to it that stands out on the face as a focus
        // indicator does.
        const QColor face = page->palette().color(QPalette::Window);
        const QColor highlight = marked.pixelColor(cell.topLeft());
        QVERIFY(ContrastRatio(highlight, face) >= StaticPage::FocusContrast);
        QCOMPARE(highlight, FocusColour(page->palette().color(QPalette::Highlight), face,
                                        page->palette().color(QPalette::WindowText),
                                        StaticPage::FocusContrast));
        QList<QRect> marks = PageFrame{table, StaticPage::TableMarkWidth}.Edges();
        marks << PageFrame{cell, 1}.Edges();
        int changed = 0;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                const bool onMark = std::any_of(marks.begin(), marks.end(),
                                                [&](const QRect &r) { return r.contains(x, y); });
                if (onMark) {
                    QCOMPARE(marked.pixelColor(x, y), highlight);
                } else if (marked.pixel(x, y) != plain.pixel(x, y)) {
                    ++changed;
                }
            }
        }
        QCOMPARE(changed, 0);
        // The mark covers no letter of the page.
        for (const PageRun &run : page->Layout().Runs()) {
            for (const PageWord &word : Words(run)) {
                for (const QRect &edge : marks) {
                    QVERIFY2(!edge.intersects(word.ink), qPrintable(word.text));
                }
            }
        }
        // Another window takes the focus: the page is plain again.
        QWidget other;
        other.resize(50, 50);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(page->CurrentTable(), 0);
        QCOMPARE(page->grab().toImage(), plain);
        Window(which)->hide();
    }

private:
    // Each letter of a block stands in the box of the run that draws it, and a point in that
    // box reads the letter back; a blank between words, and the end of a line, stand nowhere.
    static void ExpectLettersWhereDrawn(StaticPage *page, QAccessibleTextInterface *text,
                                        const ReadingPart &reading) {
        const PageLayout &layout = page->Layout();
        int offset = 0;
        for (const ReadingLine &line : reading.lines) {
            for (const ReadingPiece &piece : line) {
                for (int at = 0; at < piece.text.size(); ++at, ++offset) {
                    const QRect box = text->characterRect(offset);
                    if (piece.runs.isEmpty()) {
                        QVERIFY(box.isEmpty());
                        continue;
                    }
                    QRect drawn;
                    for (const int run : piece.runs) {
                        drawn |= layout.Runs().at(run).box;
                    }
                    const QRect global(page->mapToGlobal(drawn.topLeft()), drawn.size());
                    QVERIFY2(global.adjusted(-1, 0, 1, 0).contains(box), qPrintable(piece.text));
                    if (piece.from >= 0 && piece.text.at(at) != QLatin1Char(' ')) {
                        QCOMPARE(text->offsetAtPoint(box.center()), offset);
                    }
                }
            }
            QVERIFY(text->characterRect(offset).isEmpty()); // the line's end, or past the text
            ++offset;
        }
    }
};

GEARMOD_TEST_MAIN(TestStaticPage)
#include "test_static_page.moc"
