// Whatever index, row, column, offset or point assistive technology asks for, every accessible
// object of the program answers: with the child, cell or text that is there, and with none
// where there is none. Any program on the desktop's accessibility bus can ask, so an answer
// past an end must never bring the program down. Each entry is tried with -1, 0, the last,
// one past the last and a huge value.

#include "MainWindowFixture.h"
#include "StaticWindows.h"
#include "TestMain.h"
#include "app/look/AccessibilityBusGuard.h"
#include "app/printing/SaveAsPdf.h"
#include "app/tables/MaterialGrid.h"
#include "app/tables/Materialy.h"
#include "app/tables/Schemata.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QFileDialog>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QtTest>

#include <climits>

using namespace gearmod;

namespace {

// -1, 0, the last, one past the last and a huge value, for a list of `count` things.
QList<int> Around(int count) {
    QList<int> indices{-1, 0, count - 1, count, INT_MAX};
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

// A report of one line, for a file dialog that is only looked at.
Report OneLineReport() {
    ReportRow row;
    row.indent = 0;
    row.label = Plain("a line");
    return {ReportBlock{{row}}};
}

QAccessibleInterface *Face(QObject *object) {
    return QAccessible::queryAccessibleInterface(object);
}

QAccessibleTableInterface *MaterialTable() {
    return Face(Windows().Materialova_tabulka->Grid())->tableInterface();
}

// The place a cell tells of itself: row, column, row span and column span.
QList<int> PlaceOf(QAccessibleInterface *cell) {
    QAccessibleTableCellInterface *place = cell->tableCellInterface();
    if (place == nullptr) {
        return {};
    }
    return {place->rowIndex(), place->columnIndex(), place->rowExtent(), place->columnExtent()};
}

// What Qt's bridge reads of a field's text around an offset.
struct Around3 {
    QString text;
    int start;
    int end;
    bool operator==(const Around3 &other) const {
        return text == other.text && start == other.start && end == other.end;
    }
};
char *toString(const Around3 &a) {
    return QTest::toString(QStringLiteral("%1 [%2, %3)").arg(a.text).arg(a.start).arg(a.end));
}

// The run of attributes that a field's text interface gives at each offset from -1 to one past
// the end of its text, as {start, end}.
QList<QPoint> RunsOf(QLineEdit *field) {
    QAccessibleTextInterface *text = Face(field)->textInterface();
    QList<QPoint> runs;
    for (int offset = -1; offset <= text->characterCount() + 1; ++offset) {
        QPoint run(-5, -5);
        text->attributes(offset, &run.rx(), &run.ry());
        runs.append(run);
    }
    return runs;
}

// The runs a text of `length` characters must give: none before it, the whole text from every
// offset in it and at its end, none past the end.
QList<QPoint> OneRun(int length) {
    QList<QPoint> runs{QPoint(-1, -1)};
    for (int offset = 0; offset <= length; ++offset) {
        runs.append(QPoint(0, length));
    }
    runs.append(QPoint(-1, -1));
    return runs;
}

} // namespace

class AccessibleArguments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { StartProgram(); }
    void cleanupTestCase() { EndProgram(); }

    void every_object_answers_child_indices_and_points_beyond_its_ends_data() {
        QTest::addColumn<QWidget *>("window");
        for (QWidget *window : std::initializer_list<QWidget *>{
                 Windows().Form1, Windows().Help_1, Windows().Pudorysne_schema, Windows().Help_3,
                 Windows().Help_4, Windows().Materialova_tabulka, Windows().Tabulka_modulu}) {
            QTest::newRow(qPrintable(window->objectName())) << window;
        }
    }
    void every_object_answers_child_indices_and_points_beyond_its_ends() {
        QFETCH(QWidget *, window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        int objects = 0;
        QList<QAccessibleInterface *> pending{Face(window)};
        while (!pending.isEmpty()) {
            QAccessibleInterface *face = pending.takeLast();
            ++objects;
            const int count = face->childCount();
            for (const int index : Around(count)) {
                QAccessibleInterface *child = face->child(index);
                if (index < 0 || index >= count) {
                    QVERIFY2(child == nullptr, qPrintable(QStringLiteral("%1 of %2 at %3")
                                                              .arg(index)
                                                              .arg(count)
                                                              .arg(face->text(QAccessible::Name))));
                    continue;
                }
                QVERIFY(child != nullptr);
                QCOMPARE(face->indexOfChild(child), index);
            }
            for (const QPoint far : {QPoint(INT_MAX, INT_MAX), QPoint(INT_MIN, INT_MIN)}) {
                QCOMPARE(face->childAt(far.x(), far.y()), nullptr);
            }
            QCOMPARE(face->indexOfChild(nullptr), -1);
            for (int i = 0; i < count; ++i) {
                pending.append(face->child(i));
            }
        }
        QVERIFY(objects > 1);
        window->hide();
    }

    // The scroll box of the material window, with both of its scroll bars shown.
    void the_scroll_box_has_its_viewport_and_scroll_bars_and_nothing_past_them() {
        Windows().Materialova_tabulka->show();
        Windows().Materialova_tabulka->resize(300, 200);
        auto *box =
            Windows().Materialova_tabulka->findChild<QScrollArea *>(QStringLiteral("ScrollBox"));
        QVERIFY(box != nullptr);
        QTRY_VERIFY(box->verticalScrollBar()->isVisible());
        QAccessibleInterface *face = Face(box);
        QCOMPARE(face->childCount(), 3);
        QCOMPARE(face->child(0)->object(), box->viewport());
        QCOMPARE(face->child(1)->object(), box->horizontalScrollBar()->parentWidget());
        QCOMPARE(face->child(2)->object(), box->verticalScrollBar()->parentWidget());
        QCOMPARE(face->child(3), nullptr);
        QCOMPARE(face->indexOfChild(face->child(2)), 2);
        Windows().Materialova_tabulka->hide();
    }

    // Every cell stands at one place however it is asked for: as a child by its index and at
    // its row and column; and every child of the table is a cell that says where it stands, a
    // column header, or what the table does not show (its hidden row headers and the corner
    // above them).
    void each_child_of_the_material_table_stands_where_its_index_says() {
        QAccessibleInterface *grid = Face(Windows().Materialova_tabulka->Grid());
        QAccessibleTableInterface *table = grid->tableInterface();
        QCOMPARE(table->rowCount(), 46);
        QCOMPARE(table->columnCount(), 10);
        QSet<int> cells;
        for (int row = 0; row < 46; ++row) {
            for (int column = 0; column < 10; ++column) {
                QAccessibleInterface *cell = table->cellAt(row, column);
                const int index = grid->indexOfChild(cell);
                QVERIFY(index >= 0 && index < grid->childCount());
                QCOMPARE(grid->child(index), cell);
                QCOMPARE(PlaceOf(cell), (QList<int>{row, column, 1, 1}));
                QCOMPARE(cell->role(), QAccessible::Cell);
                cells.insert(index);
            }
        }
        QCOMPARE(cells.size(), 460);
        int headers = 0;
        for (int index = 0; index < grid->childCount(); ++index) {
            QAccessibleInterface *child = grid->child(index);
            QVERIFY(child != nullptr);
            QCOMPARE(grid->indexOfChild(child), index);
            if (cells.contains(index)) {
                continue;
            }
            if (child->role() == QAccessible::ColumnHeader) {
                QCOMPARE(child->text(QAccessible::Name), table->columnDescription(headers));
                ++headers;
            } else if (index > 0) {
                QVERIFY2(child->state().invisible, qPrintable(QString::number(index)));
            }
        }
        QCOMPARE(headers, 10);
    }

    void the_material_table_has_no_cell_outside_its_rows_and_columns_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        for (const int row : Around(46)) {
            for (const int column : Around(10)) {
                QTest::addRow("row %d, column %d", row, column) << row << column;
            }
        }
    }
    void the_material_table_has_no_cell_outside_its_rows_and_columns() {
        QFETCH(int, row);
        QFETCH(int, column);
        QAccessibleTableInterface *table = MaterialTable();
        QAccessibleInterface *cell = table->cellAt(row, column);
        // The bridge reads the answer's place without looking: there is always an answer.
        QVERIFY(cell != nullptr);
        const bool inside = row >= 0 && row < 46 && column >= 0 && column < 10;
        QCOMPARE(cell->isValid(), inside);
        if (inside) {
            QCOMPARE(PlaceOf(cell), (QList<int>{row, column, 1, 1}));
            QVERIFY(!cell->text(QAccessible::Name).isEmpty());
            return;
        }
        QCOMPARE(PlaceOf(cell), (QList<int>{-1, -1, 0, 0}));
        QVERIFY(!cell->tableCellInterface()->isSelected());
        QVERIFY(cell->tableCellInterface()->columnHeaderCells().isEmpty());
        QCOMPARE(cell->text(QAccessible::Name), QString());
        QCOMPARE(cell->parent(), nullptr);
        QCOMPARE(Face(Windows().Materialova_tabulka->Grid())->indexOfChild(cell), -1);
        // Rows and columns that are not there have no description and are not selected.
        if (column < 0 || column >= 10) {
            QCOMPARE(table->columnDescription(column), QString());
            QVERIFY(!table->isColumnSelected(column));
        }
        if (row < 0 || row >= 46) {
            QCOMPARE(table->rowDescription(row), QString());
            QVERIFY(!table->isRowSelected(row));
            QVERIFY(!table->selectRow(row));
        }
    }

    void a_field_reads_no_text_outside_its_own_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("boundary");
        for (const int offset : {-2, -1, 0, 1, 2, 3, INT_MAX}) {
            for (const QAccessible::TextBoundaryType boundary :
                 {QAccessible::CharBoundary, QAccessible::WordBoundary,
                  QAccessible::SentenceBoundary, QAccessible::LineBoundary}) {
                QTest::addRow("offset %d, boundary %d", offset, int(boundary))
                    << offset << int(boundary);
            }
        }
    }
    // The field holds "20", the caret at its end: offset 2 (and -1, which stands for the
    // length, and -2, for the caret) is the end of the text, where no item stands; offsets
    // below -2 or beyond the end are outside it.
    void a_field_reads_no_text_outside_its_own() {
        QFETCH(int, offset);
        QFETCH(int, boundary);
        QLineEdit *field = MainEdit(1);
        field->setText(QStringLiteral("20"));
        field->setCursorPosition(2);
        QAccessibleTextInterface *text = Face(field)->textInterface();
        QVERIFY(text != nullptr);
        const auto type = static_cast<QAccessible::TextBoundaryType>(boundary);
        const auto read = [&](auto method) {
            Around3 got;
            got.text = (text->*method)(offset, type, &got.start, &got.end);
            return got;
        };
        const Around3 at = read(&QAccessibleTextInterface::textAtOffset);
        const Around3 before = read(&QAccessibleTextInterface::textBeforeOffset);
        const Around3 after = read(&QAccessibleTextInterface::textAfterOffset);
        const Around3 none{QString(), -1, -1};
        if (offset < -2 || offset > 2) {
            QCOMPARE(at, none);
            QCOMPARE(before, none);
            QCOMPARE(after, none);
        } else if (offset < 0 || offset == 2) {
            QCOMPARE(at, (Around3{QString(), 2, 2}));
            QCOMPARE(after.text, QString());
        } else {
            QVERIFY(!at.text.isEmpty());
            QVERIFY(at.start <= offset && offset < at.end);
        }
    }

    // A screen reader reads a field's value run by run, up to the end of the last run: the
    // whole text is one run, asked at any offset in it, for every field and for an empty one.
    void each_field_reads_its_whole_text_as_one_run() {
        for (QLineEdit *field : MainEdits()) {
            QVERIFY(!field->text().isEmpty());
            QCOMPARE(RunsOf(field), OneRun(static_cast<int>(field->text().size())));
        }
        QLineEdit *field = MainEdit(4);
        const QString shown = field->text();
        field->clear();
        QCOMPARE(RunsOf(field), OneRun(0));
        field->setText(shown);
    }

    // The file name in the dialog that saves the report as a PDF reads whole too.
    void the_file_name_of_the_save_dialog_reads_as_one_run() {
        QList<QPoint> runs;
        QList<QPoint> wanted;
        QString name;
        QTimer::singleShot(0, Windows().Form1, [&] {
            // Whatever the checks find, the dialog goes, so that the test goes on.
            const auto close = qScopeGuard([] {
                if (QWidget *modal = QApplication::activeModalWidget()) {
                    modal->close();
                }
            });
            QVERIFY(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(field != nullptr);
            name = field->text();
            runs = RunsOf(field);
            wanted = OneRun(static_cast<int>(name.size()));
        });
        QCOMPARE(SaveReportAsPdf(Windows().Form1, OneLineReport()), QString());
        QVERIFY(name.endsWith(QStringLiteral(".pdf")));
        QCOMPARE(runs, wanted);
    }

    // What Qt's AT-SPI bridge would read without looking is refused before it sees it: a call
    // without the arguments its method names or with others, the extents of a range outside the
    // object's text, an insertion longer than the text given. Everything else goes on.
    void a_call_goes_to_the_bridge_only_with_the_arguments_its_method_names_data() {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<int>("characters");
        QTest::addColumn<bool>("refused");
        const QString atspi = QStringLiteral("org.a11y.atspi.");
        const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
        const QVariant nan = QStringLiteral("nan");
        const uint screen = 0;
        // clang-format off
        // name, interface, method, signature, arguments, characters of the text, refused
        const QList<std::tuple<const char *, QString, QString, QString, QVariantList, int, bool>>
            cases{
            {"a child without its index", atspi + "Accessible", "GetChildAtIndex", "", {}, -1, true},
            {"a child by its index", atspi + "Accessible", "GetChildAtIndex", "i", {0}, -1, false},
            {"a child by a text", atspi + "Accessible", "GetChildAtIndex", "s", {"0"}, -1, true},
            {"a role with an index", atspi + "Accessible", "GetRoleName", "i", {1}, -1, true},
            {"a role", atspi + "Accessible", "GetRoleName", "", {}, -1, false},
            {"an action without its index", atspi + "Action", "DoAction", "", {}, -1, true},
            {"a name without its index", atspi + "Action", "GetName", "", {}, -1, true},
            {"extents without coordinates", atspi + "Component", "GetExtents", "", {}, -1, true},
            {"a point half given", atspi + "Component", "Contains", "ii", {1, 2}, -1, true},
            {"a text without its range", atspi + "Text", "GetText", "", {}, 2, true},
            {"a character without offset", atspi + "Text", "GetCharacterAtOffset", "", {}, 2, true},
            {"an insertion without text", atspi + "EditableText", "InsertText", "", {}, 2, true},
            {"the extents of every offset", atspi + "Text", "GetRangeExtents", "iiu",
             {INT_MIN, INT_MAX, screen}, 2, true},
            {"the extents past the end", atspi + "Text", "GetRangeExtents", "iiu",
             {0, 3, screen}, 2, true},
            {"the extents before the start", atspi + "Text", "GetRangeExtents", "iiu",
             {-1, 1, screen}, 2, true},
            {"the extents of an object without text", atspi + "Text", "GetRangeExtents", "iiu",
             {0, 0, screen}, -1, true},
            {"the extents of the whole text", atspi + "Text", "GetRangeExtents", "iiu",
             {0, 2, screen}, 2, false},
            {"the extents of an empty text", atspi + "Text", "GetRangeExtents", "iiu",
             {0, 0, screen}, 0, false},
            {"an insertion of a huge length", atspi + "EditableText", "InsertText", "isi",
             {0, nan, INT_MAX}, 2, true},
            {"an insertion of a negative length", atspi + "EditableText", "InsertText", "isi",
             {0, nan, -1}, 2, true},
            {"an insertion of the whole text", atspi + "EditableText", "InsertText", "isi",
             {0, nan, 3}, 2, false},
            {"an insertion of a part", atspi + "EditableText", "InsertText", "isi",
             {0, nan, 1}, 2, false},
            {"a property without its name", properties, "Get", "s", {"x"}, -1, true},
            {"every property of nothing", properties, "GetAll", "", {}, -1, true},
            {"every property at once", properties, "GetAll", "s", {atspi + "Accessible"}, -1,
             true},
            {"a property", properties, "Get", "ss", {atspi + "Accessible", "Name"}, -1, false},
            {"the ranges within a box", atspi + "Text", "GetBoundedRanges", "iiiiuuu",
             {0, 0, 10, 10, screen, screen, screen}, 2, true},
            {"a method of no interface known", "org.example.Other", "Do", "", {}, -1, false},
        };
        // clang-format on
        for (const auto &[name, interface, member, signature, arguments, characters, refused] :
             cases) {
            QTest::newRow(name) << interface << member << signature << arguments << characters
                                << refused;
        }
    }
    void a_call_goes_to_the_bridge_only_with_the_arguments_its_method_names() {
        QFETCH(QString, interface);
        QFETCH(QString, member);
        QFETCH(QString, signature);
        QFETCH(QVariantList, arguments);
        QFETCH(int, characters);
        QFETCH(bool, refused);
        const AccessibilityRefusal refusal =
            AccessibilityCallRefusal({interface, member, signature, arguments, characters});
        QVERIFY2(refusal.why.isEmpty() != refused, qPrintable(refusal.why));
        // GetAll and GetBoundedRanges, with the arguments they name, are calls that the bridge
        // does not answer.
        const bool unanswered =
            member == QLatin1String("GetAll") || member == QLatin1String("GetBoundedRanges");
        QCOMPARE(refusal.unsupported, unanswered && !signature.isEmpty());
    }

    // Qt's own item views in the dialog that saves the report as a PDF (its list and details of
    // the folder, its combo boxes' lists) have no cell, description or child index at a row or
    // column outside them, whatever the folder holds.
    void the_views_of_the_save_dialog_have_no_cell_outside_their_rows_and_columns() {
        QStringList faults;
        int views = 0;
        QTimer::singleShot(0, Windows().Form1, [&] {
            const auto close = qScopeGuard([] {
                if (QWidget *modal = QApplication::activeModalWidget()) {
                    modal->close();
                }
            });
            QVERIFY(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            for (QAbstractItemView *view : dialog->findChildren<QAbstractItemView *>()) {
                QAccessibleInterface *face = Face(view);
                QAccessibleTableInterface *table = face->tableInterface();
                if (table == nullptr) {
                    continue;
                }
                ++views;
                const QString name = QString::fromLatin1(view->metaObject()->className());
                const int rows = table->rowCount();
                const int columns = table->columnCount();
                for (const int row : Around(rows)) {
                    for (const int column : Around(columns)) {
                        if (row >= 0 && row < rows && column >= 0 && column < columns) {
                            continue;
                        }
                        QAccessibleInterface *cell = table->cellAt(row, column);
                        if (cell == nullptr || cell->isValid() ||
                            cell->tableCellInterface() == nullptr ||
                            cell->tableCellInterface()->rowExtent() != 0 ||
                            cell->tableCellInterface()->isSelected() ||
                            face->indexOfChild(cell) != -1) {
                            faults << QStringLiteral("%1 cell (%2, %3)")
                                          .arg(name)
                                          .arg(row)
                                          .arg(column);
                        }
                    }
                    if ((row < 0 || row >= rows) && !table->rowDescription(row).isEmpty()) {
                        faults << QStringLiteral("%1 row %2 described").arg(name).arg(row);
                    }
                }
                for (const int column : Around(columns)) {
                    if ((column < 0 || column >= columns) &&
                        !table->columnDescription(column).isEmpty()) {
                        faults << QStringLiteral("%1 column %2 described").arg(name).arg(column);
                    }
                }
            }
        });
        QCOMPARE(SaveReportAsPdf(Windows().Form1, OneLineReport()), QString());
        QVERIFY(views >= 2);
        QCOMPARE(faults, QStringList());
    }

    void a_field_has_no_text_place_or_change_outside_its_own() {
        QLineEdit *field = MainEdit(1);
        field->setText(QStringLiteral("20"));
        field->setCursorPosition(1);
        QAccessibleInterface *face = Face(field);
        QCOMPARE(face->role(), QAccessible::EditableText);
        QCOMPARE(face->text(QAccessible::Value), QStringLiteral("20"));
        QVERIFY(face->state().editable);
        QAccessibleTextInterface *text = face->textInterface();
        QAccessibleEditableTextInterface *edit = face->editableTextInterface();
        QVERIFY(edit != nullptr);
        QCOMPARE(text->characterCount(), 2);

        // clang-format off
        const QList<std::pair<QPoint, QString>> ranges{
            {{0, -1}, "20"}, {{0, 2}, "20"}, {{1, 2}, "0"}, {{-1, 1}, ""}, {{0, 3}, ""},
            {{2, 1}, ""}, {{INT_MAX, INT_MAX}, ""}, {{0, INT_MAX}, ""},
        };
        // clang-format on
        for (const auto &[range, shown] : ranges) {
            QCOMPARE(text->text(range.x(), range.y()), shown);
        }

        // Each character is where the field puts the caret for a point in it.
        for (const int offset : Around(2)) {
            const QRect place = text->characterRect(offset);
            QCOMPARE(place.isEmpty(), offset < 0 || offset >= 2);
            if (!place.isEmpty()) {
                QCOMPARE(text->offsetAtPoint(place.center()), offset);
                QVERIFY(field->rect().contains(field->mapFromGlobal(place.center())));
            }
        }
        QCOMPARE(text->offsetAtPoint(QPoint(INT_MAX, INT_MAX)), -1);
        QCOMPARE(text->offsetAtPoint(QPoint(INT_MIN, INT_MIN)), -1);

        // Nothing outside the text moves the caret, selects or edits.
        for (const int offset : {-3, 3, INT_MAX}) {
            text->setCursorPosition(offset);
            text->setSelection(0, offset, 1);
            text->addSelection(1, offset);
            text->scrollToSubstring(offset, 1);
            edit->insertText(offset, QStringLiteral("5"));
            edit->deleteText(offset, 1);
            edit->replaceText(0, offset, QStringLiteral("9"));
        }
        QCOMPARE(field->text(), QStringLiteral("20"));
        QCOMPARE(field->cursorPosition(), 1);
        QCOMPARE(text->selectionCount(), 0);
        int start = -5;
        int end = -5;
        text->selection(INT_MAX, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 0));

        // And inside it they do.
        text->setSelection(0, 0, 1);
        QCOMPARE(field->selectedText(), QStringLiteral("2"));
        edit->replaceText(0, 1, QStringLiteral("3"));
        QCOMPARE(field->text(), QStringLiteral("30"));
        field->setText(QStringLiteral("20"));
    }
};

GEARMOD_TEST_MAIN(AccessibleArguments)
#include "test_accessible_arguments.moc"
