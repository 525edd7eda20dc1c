// What assistive technology reads of the secondary windows: the material table as a table of
// its 46 materials under their column headers whose selection follows the keys, the scheme
// picker's drawing with what each scheme shows, and a name for every control that takes the
// focus.

#include "MainWindowFixture.h"
#include "TestMain.h"
#include "app/drawing/SvgPicture.h"
#include "app/pages/Help1.h"
#include "app/pages/Help3.h"
#include "app/pages/Help4.h"
#include "app/pages/Moduly.h"
#include "app/tables/MaterialGrid.h"
#include "app/tables/Materialy.h"
#include "app/tables/Schemata.h"

#include <QAccessible>
#include <QtTest>

using namespace gearmod;

namespace {

QAccessibleInterface *GridInterface() {
    return QAccessible::queryAccessibleInterface(Windows().Materialova_tabulka->Grid());
}

// Gives null when the grid has no interface at all. The first test checks both steps on their own;
// the later ones use the result directly.
QAccessibleTableInterface *Table() {
    QAccessibleInterface *grid = GridInterface();
    return grid != nullptr ? grid->tableInterface() : nullptr;
}

} // namespace

class TestAccessibleWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { StartProgram(); }
    void cleanupTestCase() { EndProgram(); }

    void the_material_grid_is_a_table_named_by_its_headers() {
        QAccessibleInterface *grid = GridInterface();
        QVERIFY(grid != nullptr);
        QCOMPARE(grid->role(), QAccessible::Table);
        QCOMPARE(grid->text(QAccessible::Name),
                 QStringLiteral("Endurance numbers and material qualities"));
        QVERIFY(grid->state().focusable);
        QAccessibleTableInterface *table = grid->tableInterface();
        QVERIFY(table != nullptr);
        // Material n is row n - 1; the headers stand above the rows.
        QCOMPARE(table->rowCount(), 46);
        QCOMPARE(table->columnCount(), 10);

        const QStringList headers{QStringLiteral("No."),
                                  QStringLiteral("Material"),
                                  QStringLiteral("Label ČSN"),
                                  QStringLiteral("Method of thermal or thermochemical treatment"),
                                  QStringLiteral("Ultimate tensile stress Rm"),
                                  QStringLiteral("Yield point Re or Rp0,2"),
                                  QStringLiteral("Core hardness JHV"),
                                  QStringLiteral("Surface hardness VHV"),
                                  QStringLiteral("Fatigue contact limit σ⁰Hlim"),
                                  QStringLiteral("Fatigue bending limit σ⁰Flimb")};
        for (int column = 0; column < 10; ++column) {
            QCOMPARE(table->columnDescription(column), headers[column]);
            // Every cell of the column, the first row's and the last row's, names the column's
            // header, which is a child of the table.
            for (const int row : {0, 45}) {
                QAccessibleInterface *cell = table->cellAt(row, column);
                QVERIFY(cell != nullptr && cell->tableCellInterface() != nullptr);
                const QList<QAccessibleInterface *> cellHeaders =
                    cell->tableCellInterface()->columnHeaderCells();
                QCOMPARE(cellHeaders.size(), 1);
                // Qt's cell makes a new interface of its header at every call and hands it over
                // (Qt 6.4): the accessibility cache takes it, as Qt's bridge has it take it.
                QAccessibleInterface *header = cellHeaders.first();
                QAccessible::uniqueId(header);
                QCOMPARE(header->role(), QAccessible::ColumnHeader);
                QCOMPARE(header->text(QAccessible::Name), headers[column]);
                QCOMPARE(header->parent(), grid);
                QAccessibleInterface *child = grid->child(grid->indexOfChild(header));
                QVERIFY(child != nullptr);
                QCOMPARE(child->role(), QAccessible::ColumnHeader);
                QCOMPARE(child->text(QAccessible::Name), headers[column]);
            }
        }
    }

    void each_cell_reads_as_it_shows_data() {
        QTest::addColumn<int>("material");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("1, hardness ranges") << 1 << QStringList{"1",        "nodular cast iron",
                                                                "42 2306",  "no thermal treatment",
                                                                "600",      "370",
                                                                "190··270", "190··270",
                                                                "430",      "315"};
        QTest::newRow("32, named label")
            << 32 << QStringList{"32",       "structural alloy steel",
                                 "NiCrMo80", "surface contour hardened",
                                 "800",      "625",
                                 "250",      "500··550",
                                 "1060",     "555"};
        QTest::newRow("46, below the first page")
            << 46 << QStringList{"46",     "structural carbon steel",
                                 "12 061", "carbo-nitrided",
                                 "740",    "440",
                                 "235",    "350",
                                 "800",    "650"};
    }
    void each_cell_reads_as_it_shows() {
        QFETCH(int, material);
        QFETCH(QStringList, texts);
        QAccessibleInterface *grid = GridInterface();
        QAccessibleTableInterface *table = Table();
        for (int column = 0; column < 10; ++column) {
            QAccessibleInterface *cell = table->cellAt(material - 1, column);
            QVERIFY(cell != nullptr && cell->isValid());
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->text(QAccessible::Name), texts[column]);
            QVERIFY(!cell->state().editable);
            QAccessibleTableCellInterface *place = cell->tableCellInterface();
            QCOMPARE(place->rowIndex(), material - 1);
            QCOMPARE(place->columnIndex(), column);
            QCOMPARE(place->table(), grid);
            QCOMPARE(cell->parent(), grid);
            QCOMPARE(grid->child(grid->indexOfChild(cell)), cell);
        }
    }

    // Up and Down move the selected row, and the focus of a reader with it; a row that a reader
    // selects becomes the current row, the one that Enter applies. (What the table view tells a
    // reader of the moves, it tells only while a reader listens: over a real bus, see
    // tests/desktop/orca_speech.py.)
    void the_selection_follows_the_keys() {
        MaterialGrid *grid = Windows().Materialova_tabulka->Grid();
        Windows().Materialova_tabulka->show();
        QVERIFY(QTest::qWaitForWindowActive(Windows().Materialova_tabulka));
        QTRY_VERIFY(grid->hasFocus());
        QTest::keyClick(grid, Qt::Key_Home);
        QAccessibleInterface *gridInterface = GridInterface();
        QAccessibleTableInterface *table = Table();
        QCOMPARE(table->selectedRows(), QList<int>{0});

        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->Row(), 2);
        QCOMPARE(table->selectedRows(), QList<int>{1});
        QVERIFY(table->isRowSelected(1));
        QVERIFY(!table->isRowSelected(0));
        QCOMPARE(table->selectedCellCount(), 10);
        QVERIFY(table->cellAt(1, 8)->tableCellInterface()->isSelected());
        QVERIFY(table->cellAt(1, 8)->state().selected);
        QVERIFY(!table->cellAt(0, 8)->state().selected);
        // The focus is on the row's material group, the text that names it.
        QAccessibleInterface *focus = gridInterface->focusChild();
        QCOMPARE(focus, table->cellAt(1, 1));
        QVERIFY(focus->state().focused);
        QCOMPARE(focus->text(QAccessible::Name), QStringLiteral("nodular cast iron"));

        // End goes to the last material, which scrolls into view.
        QTest::keyClick(grid, Qt::Key_End);
        QCOMPARE(table->selectedRows(), QList<int>{45});
        QCOMPARE(gridInterface->focusChild(), table->cellAt(45, 1));
        QVERIFY(!table->cellAt(45, 0)->state().invisible);
        QVERIFY(table->cellAt(0, 0)->state().invisible);
        QCOMPARE(gridInterface->focusChild()->text(QAccessible::Name),
                 QStringLiteral("structural carbon steel"));

        // A row selected by a reader is the current row (the one that Enter applies), scrolled
        // into view.
        QVERIFY(table->selectRow(3));
        QCOMPARE(table->selectedRows(), QList<int>{3});
        QCOMPARE(grid->Row(), 4);
        QVERIFY(!table->cellAt(3, 0)->state().invisible);
        QCOMPARE(gridInterface->focusChild(), table->cellAt(3, 1));
        // The selection stays one row.
        QVERIFY(!table->unselectRow(3));
        QCOMPARE(table->selectedRows(), QList<int>{3});

        QTest::keyClick(grid, Qt::Key_Home);
        Windows().Materialova_tabulka->hide();
        QVERIFY(WaitForMainWindow());
    }

    void the_scheme_drawing_says_what_each_scheme_shows() {
        QAccessibleInterface *drawing =
            QAccessible::queryAccessibleInterface(Windows().Pudorysne_schema->Picture());
        if (drawing == nullptr) {
            QFAIL("the drawing has no accessible interface");
        }
        QVERIFY(!drawing->text(QAccessible::Name).isEmpty());
        const QString description = drawing->text(QAccessible::Description);
        qsizetype at = -1;
        for (int scheme = 1; scheme <= 7; ++scheme) {
            const qsizetype next = description.indexOf(QStringLiteral("Scheme %1: ").arg(scheme));
            QVERIFY2(next > at, qPrintable(description));
            at = next;
        }
        QVERIFY(description.contains(QStringLiteral("ball bearings")));
        QVERIFY(description.contains(QStringLiteral("roller bearings")));
        // The window tells how to pick and how to leave.
        const QString how = QAccessible::queryAccessibleInterface(Windows().Pudorysne_schema)
                                ->text(QAccessible::Description);
        QVERIFY(how.contains(QStringLiteral("Click")));
        QVERIFY(how.contains(QStringLiteral("Esc")));
    }

    void every_control_that_takes_the_focus_has_a_name() {
        int controls = 0;
        for (QDialog *window : std::initializer_list<QDialog *>{
                 Windows().Help_1, Windows().Help_3, Windows().Help_4, Windows().Tabulka_modulu,
                 Windows().Pudorysne_schema, Windows().Materialova_tabulka}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            for (QWidget *control : window->findChildren<QWidget *>()) {
                if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(window)) {
                    continue;
                }
                ++controls;
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
                QVERIFY(iface != nullptr);
                QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(),
                         qPrintable(window->objectName() + "/" + control->objectName()));
            }
            window->hide();
        }
        // The material grid at least.
        QVERIFY(controls > 0);
    }
};

GEARMOD_TEST_MAIN(TestAccessibleWindows)
#include "test_accessible_windows.moc"
