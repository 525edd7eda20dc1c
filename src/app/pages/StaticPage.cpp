#include "app/pages/StaticPage.h"

#include "app/look/CheckedAccessible.h"
#include "app/look/WindowLook.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QScrollArea>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace gearmod {

namespace {

// What every part of a page shares: it belongs to a page, which may go, and it stands where
// the runs that draw it stand.
class PagePart : public QAccessibleInterface {
public:
    explicit PagePart(StaticPage *page) : page_(page) {}

    // The QPointer turns null by itself when the page is destroyed, which can happen while a
    // client still holds this part.
    bool isValid() const override { return page_ != nullptr; }
    // Only the page has a QObject behind it. A part is reached through the page's child() and the
    // id it was registered under.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override {
        return page_ != nullptr ? page_->window()->windowHandle() : nullptr;
    }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        // The order matters: the page is asked for its visibility only if it still exists.
        state.invisible = !isValid() || !page_->isVisible();
        return state;
    }

protected:
    // Goes through the page without a check, as Box() does, so a caller must know that the page is
    // alive, normally by asking isValid() first.
    const PageLayout &Layout() const { return page_->Layout(); }
    StaticPage *Page() const { return page_.data(); }
    // Where the pieces of some lines stand on the screen.
    QRect Box(const QList<ReadingLine> &lines) const {
        // A null QRect adds nothing in united(), so the box starts out as that of the first piece.
        // Pieces are in page coordinates; mapping to the screen moves the corner and leaves the
        // size alone. An empty result is returned unmapped, so that it does not pass for a place
        // on the screen.
        QRect box;
        for (const ReadingLine &line : lines) {
            for (const ReadingPiece &piece : line) {
                box = box.united(Layout().PieceBox(piece));
            }
        }
        return box.isEmpty() ? QRect() : QRect(page_->mapToGlobal(box.topLeft()), box.size());
    }

private:
    QPointer<StaticPage> page_;
};

// A block of lines of a page: a static text whose name and text are its lines in reading
// order, one a line, each letter where the page draws it.
class PageTextAccessible : public PagePart, public QAccessibleTextInterface {
public:
    PageTextAccessible(StaticPage *page, int part) : PagePart(page), part_(part) {}

    bool isValid() const override {
        // The tests depend on their order: the page must exist before Layout() is used, and part_
        // must be in range before Part() looks it up. A negative table marks a block of lines; 0
        // or more is the index of a table.
        return PagePart::isValid() && part_ < Layout().Reading().size() && Part().table < 0;
    }
    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            // The cast must come before the conversion to void *. With two base classes the text
            // interface does not share the address of the whole object, and Qt turns the pointer
            // straight back into a QAccessibleTextInterface.
            return static_cast<QAccessibleTextInterface *>(this);
        }
        return nullptr;
    }
    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(Page());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? Text() : QString();
    }
    QRect rect() const override { return isValid() ? Box(Part().lines) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state = PagePart::state();
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    // Read only, with no caret and no selection.
    void selection(int, int *startOffset, int *endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override {
        *startOffset = *endOffset = IsOffset(offset) ? offset : -1;
        return {};
    }

    int characterCount() const override { return isValid() ? static_cast<int>(Text().size()) : 0; }
    QString text(int startOffset, int endOffset) const override {
        // An end of -1 means the end of the text, and the end offset itself is not included. For
        // the text "Gear", offsets 1 and -1 become 1 and 4 and give the 3 letters "ear". Offsets
        // outside the text or in the wrong order give an empty string.
        endOffset = endOffset == -1 ? characterCount() : endOffset;
        if (!IsOffset(startOffset) || !IsOffset(endOffset) || startOffset > endOffset) {
            return {};
        }
        return Text().mid(startOffset, endOffset - startOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override {
        return Near(Side::Before, offset, boundaryType, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override {
        return Near(Side::After, offset, boundaryType, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override {
        return Near(Side::At, offset, boundaryType, startOffset, endOffset);
    }

    QRect characterRect(int offset) const override {
        if (!isValid() || offset < 0 || offset >= characterCount()) {
            return {};
        }
        // The piece that holds the letter: lines are joined by a line end, drawn nowhere.
        int at = 0;
        // Here at is the offset within Text() of the current piece's first letter, so this walk
        // must count exactly as Text() joins the pieces. Take a first line of pieces "ab" and "c"
        // and a second line "d". Offset 2 is letter 0 of "c"; offset 3 equals at once the first
        // line is done, so it is the line end and has no box; offset 4 is letter 0 of "d".
        for (const ReadingLine &line : Part().lines) {
            for (const ReadingPiece &piece : line) {
                const int length = static_cast<int>(piece.text.size());
                if (offset < at + length) {
                    const QRect box = Layout().LetterBox(piece, offset - at);
                    return box.isEmpty() ? QRect()
                                         : QRect(Page()->mapToGlobal(box.topLeft()), box.size());
                }
                at += length;
            }
            if (offset == at) {
                return {};
            }
            ++at;
        }
        return {};
    }
    // Tries the letters in text order, and the first whose box holds the point wins. A line end
    // has an empty box, which contains no point, so it is never the answer. A point on no letter
    // gives -1.
    int offsetAtPoint(const QPoint &point) const override {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point)) {
                return offset;
            }
        }
        return -1;
    }

private:
    const ReadingPart &Part() const { return Layout().Reading().at(part_); }
    QString Text() const { return Part().Text(); }
    bool IsOffset(int offset) const { return offset >= 0 && offset <= characterCount(); }

    // The text at, before or after an offset inside the text, as Qt's general search finds it.
    // Nothing stands at the end of the text: Qt's search for the last word or sentence there
    // never ends. AT-SPI writes the end of the text as -1.
    enum class Side { Before, At, After };
    QString Near(Side side, int offset, QAccessible::TextBoundaryType boundaryType,
                 int *startOffset, int *endOffset) const {
        // With 4 characters, -1 becomes 4. Side::At then stops at the next test with an empty
        // string and both offsets 4, while Before and After go on to Qt's search. An offset of 9
        // lies outside the text and sets both offsets to -1.
        offset = offset == -1 ? characterCount() : offset;
        if (!IsOffset(offset) || (side == Side::At && offset == characterCount())) {
            *startOffset = *endOffset = IsOffset(offset) ? offset : -1;
            return {};
        }
        // The class name in front of each call is needed: without it the call would reach the
        // override in this class, which calls Near() again, and so on without end.
        switch (side) {
        case Side::Before:
            return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                              endOffset);
        case Side::At:
            return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset,
                                                          endOffset);
        case Side::After:
            return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset,
                                                             endOffset);
        }
        return {};
    }

    int part_;
};

class PageTableAccessible;

// A cell of a table of a page: its words, where the page draws them; a header cell of the
// first row heads its column, and with row headers the first cell of a row heads the row.
class PageCellAccessible : public PagePart, public QAccessibleTableCellInterface {
public:
    PageCellAccessible(StaticPage *page, int table, int row, int column)
        : PagePart(page), table_(table), row_(row), column_(column) {}

    bool isValid() const override {
        return PagePart::isValid() && table_ < Layout().Tables().size();
    }
    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) {
            return static_cast<QAccessibleTableCellInterface *>(this);
        }
        return nullptr;
    }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) {
            return {};
        }
        // A marked cell is read with the word of its mark after its text.
        const QString mark = Page()->MarkOf(table_, row_, column_);
        const QString text = TextOf(Table().Cell(row_, column_));
        return mark.isEmpty() ? text : text + QStringLiteral(", ") + mark;
    }
    QRect rect() const override { return isValid() ? Box({Table().Cell(row_, column_)}) : QRect(); }
    QAccessible::Role role() const override {
        if (row_ == 0) {
            return QAccessible::ColumnHeader;
        }
        return column_ == 0 && isValid() && Table().rowHeaders ? QAccessible::RowHeader
                                                               : QAccessible::Cell;
    }

    // The current cell of the table the keyboard is in is selected, and focused while the page
    // has the focus.
    QAccessible::State state() const override {
        QAccessible::State state = PagePart::state();
        state.focusable = true;
        state.selectable = true;
        state.selected = isSelected();
        state.focused = state.selected && Page()->hasFocus();
        return state;
    }
    bool isSelected() const override {
        return isValid() && Page()->CurrentTable() == table_ && Page()->CurrentRow() == row_ &&
               Page()->CurrentColumn() == column_;
    }
    // The cell of the first row in this column. A header cell is among its own: Qt's AT-SPI
    // bridge looks for a column's header in the cell of the table's first row.
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    // A row's head is its first cell; the bridge looks for it in that cell too.
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override { return isValid() ? column_ : -1; }
    int rowIndex() const override { return isValid() ? row_ : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    const PageTable &Table() const { return Layout().Tables().at(table_); }
    QAccessibleInterface *Sibling(int row, int column) const;

    int table_;
    int row_;
    int column_;
};

// A table of a page: its cells are its children, row by row, the row of column headers first;
// the cell in row r and column c is child r * columns + c, as Qt's AT-SPI bridge numbers them.
// While the keyboard is in it, its current cell is its one selected cell and its focus child.
class PageTableAccessible : public PagePart, public QAccessibleTableInterface {
public:
    PageTableAccessible(StaticPage *page, int part)
        : PagePart(page), part_(part), table_(page->Layout().Reading().at(part).table),
          cells_(static_cast<std::size_t>(Cells(page->Layout(), table_))) {}

    bool isValid() const override {
        return PagePart::isValid() && table_ >= 0 && table_ < Layout().Tables().size();
    }
    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface *>(this);
        }
        return nullptr;
    }
    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(Page());
    }
    int childCount() const override { return isValid() ? cells_.Count() : 0; }
    QAccessibleInterface *child(int index) const override {
        if (!isValid()) {
            return nullptr;
        }
        const int columns = Table().columns;
        return cells_.At(index, [this, columns](int made) {
            return new PageCellAccessible(Page(), table_, made / columns, made % columns);
        });
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        return cells_.IndexOf(child);
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (QAccessibleInterface *cell = child(i); cell->rect().contains(x, y)) {
                return cell;
            }
        }
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? Table().name : QString();
    }
    QRect rect() const override { return isValid() ? Box(Table().cells) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Table; }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override {
        if (!isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
            return NoTableCell();
        }
        return child(row * columnCount() + column);
    }
    int selectedCellCount() const override { return Current() != nullptr ? 1 : 0; }
    QList<QAccessibleInterface *> selectedCells() const override {
        QAccessibleInterface *current = Current();
        return current != nullptr ? QList<QAccessibleInterface *>{current}
                                  : QList<QAccessibleInterface *>{};
    }
    QAccessibleInterface *focusChild() const override {
        return Page() != nullptr && Page()->hasFocus() ? Current() : nullptr;
    }
    QString columnDescription(int column) const override {
        return column >= 0 && column < columnCount() ? TextOf(Table().Cell(0, column)) : QString();
    }
    QString rowDescription(int row) const override {
        return row > 0 && row < rowCount() && Table().rowHeaders ? TextOf(Table().Cell(row, 0))
                                                                 : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return isValid() ? Table().columns : 0; }
    int rowCount() const override { return isValid() ? Table().rows : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

    int Part() const { return part_; }

private:
    const PageTable &Table() const { return Layout().Tables().at(table_); }
    // The current cell, while the keyboard is in this table.
    QAccessibleInterface *Current() const {
        if (!isValid() || Page()->CurrentTable() != table_) {
            return nullptr;
        }
        return cellAt(Page()->CurrentRow(), Page()->CurrentColumn());
    }
    static qsizetype Cells(const PageLayout &layout, int table) {
        return table >= 0 ? layout.Tables().at(table).cells.size() : 0;
    }

    int part_;
    int table_;
    PartInterfaces cells_;
};

QAccessibleInterface *PageCellAccessible::parent() const {
    QAccessibleInterface *pane = QAccessible::queryAccessibleInterface(Page());
    if (pane == nullptr) {
        return nullptr;
    }
    // The cell keeps only its table's index, so the table is searched for among the pane's parts;
    // parts standing before it may be made on the way. The role is tested before the cast, and the
    // cast relies on PageTableAccessible being the only kind of part here that reports the Table
    // role.
    for (int i = 0; i < pane->childCount(); ++i) {
        QAccessibleInterface *part = pane->child(i);
        if (part->role() == QAccessible::Table &&
            Layout().Reading().at(static_cast<PageTableAccessible *>(part)->Part()).table ==
                table_) {
            return part;
        }
    }
    return nullptr;
}

// Going through cellAt() returns the very interface that the table lists as its child, made now if
// nobody has asked for it. Code that compares interfaces by pointer, as IndexOf() does, depends on
// that.
QAccessibleInterface *PageCellAccessible::Sibling(int row, int column) const {
    QAccessibleInterface *owner = parent();
    return owner != nullptr ? owner->tableInterface()->cellAt(row, column) : nullptr;
}

QList<QAccessibleInterface *> PageCellAccessible::columnHeaderCells() const {
    if (!isValid()) {
        return {};
    }
    // For the cell in row 2, column 1 this is the cell in row 0, column 1. For a cell in row 0 it
    // is that cell itself.
    QAccessibleInterface *header = Sibling(0, column_);
    return header != nullptr ? QList<QAccessibleInterface *>{header}
                             : QList<QAccessibleInterface *>{};
}

QList<QAccessibleInterface *> PageCellAccessible::rowHeaderCells() const {
    // Row 0 gets no row header, not even in the corner, which agrees with role() calling its cells
    // column headers. In later rows the answer is the cell in column 0, also when that cell is the
    // one asking.
    if (!isValid() || row_ == 0 || !Table().rowHeaders) {
        return {};
    }
    QAccessibleInterface *header = Sibling(row_, 0);
    return header != nullptr ? QList<QAccessibleInterface *>{header}
                             : QList<QAccessibleInterface *>{};
}

// The page: a pane of its parts in reading order, each block of lines a static text and each
// table a table.
class StaticPageAccessible : public QAccessibleWidget {
public:
    explicit StaticPageAccessible(StaticPage *page)
        : QAccessibleWidget(page, QAccessible::Pane),
          parts_(static_cast<std::size_t>(page->Layout().Reading().size())) {}

    int childCount() const override { return parts_.Count(); }
    QAccessibleInterface *child(int index) const override {
        return parts_.At(index, [this](int made) -> QAccessibleInterface * {
            if (Page()->Layout().Reading().at(made).table >= 0) {
                return new PageTableAccessible(Page(), made);
            }
            return new PageTextAccessible(Page(), made);
        });
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        return parts_.IndexOf(child);
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (QAccessibleInterface *part = child(i); part->rect().contains(x, y)) {
                return part;
            }
        }
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? Page()->window()->windowTitle()
                                      : QAccessibleWidget::text(t);
    }
    // The current cell of the table the keyboard is in.
    QAccessibleInterface *focusChild() const override {
        if (!Page()->hasFocus() || Page()->CurrentTable() < 0) {
            return nullptr;
        }
        QAccessibleInterface *table = child(PartOf(Page()->CurrentTable()));
        return table != nullptr ? table->focusChild() : nullptr;
    }
    // The part that reads a table of the page.
    int PartOf(int table) const {
        const QList<ReadingPart> &parts = Page()->Layout().Reading();
        for (int i = 0; i < parts.size(); ++i) {
            if (parts.at(i).table == table) {
                return i;
            }
        }
        return -1;
    }

private:
    StaticPage *Page() const { return static_cast<StaticPage *>(widget()); }

    PartInterfaces parts_;
};

QAccessibleInterface *PageAccessibleFactory(const QString &className, QObject *object) {
    // Comparing with the meta-object's name covers the namespace too, without spelling it out. The
    // widget test comes before the cast, and a nullptr answer leaves the object to Qt's other
    // factories.
    if (className == QLatin1String(StaticPage::staticMetaObject.className()) && object != nullptr &&
        object->isWidgetType()) {
        return new StaticPageAccessible(static_cast<StaticPage *>(object));
    }
    return nullptr;
}

} // namespace

StaticPage::StaticPage(QWidget *window, PageLayout layout)
    : QWidget(window), layout_(std::move(layout)) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(PageAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("Page"));
    if (!layout_.Tables().isEmpty()) {
        setFocusPolicy(Qt::StrongFocus);
    }
}

QRect StaticPage::CellBox(int table, int row, int column) const {
    const PageTable &cells = layout_.Tables().at(table);
    const auto box = [this](const ReadingLine &line) {
        QRect united;
        for (const ReadingPiece &piece : line) {
            united |= layout_.PieceBox(piece);
        }
        return united;
    };
    if (const QRect own = box(cells.Cell(row, column)); !own.isEmpty()) {
        return own;
    }
    QRect across;
    QRect down;
    for (int c = 0; c < cells.columns; ++c) {
        across |= box(cells.Cell(row, c));
    }
    for (int r = 0; r < cells.rows; ++r) {
        down |= box(cells.Cell(r, column));
    }
    return across.isEmpty() || down.isEmpty()
               ? QRect()
               : QRect(down.left(), across.top(), down.width(), across.height());
}

// Every run that draws a cell of the table, whole: a line of heads also holds heads that are read
// once for several columns, and the table takes them in.
QRect StaticPage::TableBox(int table) const {
    QRect united;
    for (const ReadingLine &cell : layout_.Tables().at(table).cells) {
        for (const ReadingPiece &piece : cell) {
            for (const int run : piece.runs) {
                united |= layout_.Runs().at(run).box;
            }
        }
    }
    return united;
}

// Around the table, and around any text that the frame would cross (a legend set into the room
// a table leaves), so that the frame never covers a letter.
QRect StaticPage::TableMark() const {
    if (table_ < 0) {
        return {};
    }
    const auto around = [](const QRect &box) { return box.adjusted(-4, -3, 4, 3); };
    QRect box = TableBox(table_);
    for (bool grown = true; grown;) {
        grown = false;
        for (const PageRun &run : layout_.Runs()) {
            const QRect ink = run.box.adjusted(-2, 0, 2, 0);
            if (around(box).intersects(ink) && !box.contains(ink)) {
                box |= ink;
                grown = true;
            }
        }
    }
    return around(box).intersected(rect());
}

QRect StaticPage::CellMark() const {
    if (table_ < 0) {
        return {};
    }
    const QRect cell = CellBox(table_, row_, column_);
    return cell.isEmpty() ? QRect() : cell.adjusted(-2, -1, 2, 1);
}

void StaticPage::MoveTo(int table, int row, int column) {
    table_ = table;
    if (table_ >= 0) {
        const PageTable &cells = layout_.Tables().at(table_);
        row_ = std::clamp(row, 0, cells.rows - 1);
        column_ = std::clamp(column, 0, cells.columns - 1);
    }
    ShowCurrent();
    TellCurrent();
}

// The table and then its cell in view, should the page scroll.
void StaticPage::ShowCurrent() {
    update();
    if (table_ < 0) {
        return;
    }
    QScrollArea *area = nullptr;
    for (QWidget *w = parentWidget(); w != nullptr && area == nullptr; w = w->parentWidget()) {
        area = qobject_cast<QScrollArea *>(w);
    }
    if (area == nullptr) {
        return;
    }
    for (const QRect &shown : {TableMark(), CellMark()}) {
        if (!shown.isEmpty()) {
            area->ensureVisible(shown.center().x(), shown.center().y(), shown.width() / 2 + 4,
                                shown.height() / 2 + 4);
        }
    }
}

// A reader is told of the current cell as the focus, or of the page when the keyboard left the
// tables.
void StaticPage::TellCurrent() {
    if (!hasFocus()) {
        return;
    }
    QAccessibleInterface *page = QAccessible::queryAccessibleInterface(this);
    if (page == nullptr) {
        return;
    }
    QAccessibleInterface *focus = page->focusChild();
    QAccessibleEvent told(focus != nullptr ? focus : page, QAccessible::Focus);
    QAccessible::updateAccessibility(&told);
}

void StaticPage::keyPressEvent(QKeyEvent *event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (table_ < 0 || (modifiers != Qt::NoModifier && modifiers != Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    const PageTable &cells = layout_.Tables().at(table_);
    const bool control = modifiers == Qt::ControlModifier;
    int row = row_;
    int column = column_;
    switch (event->key()) {
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_Left:
        --column;
        break;
    case Qt::Key_Right:
        ++column;
        break;
    case Qt::Key_Home:
        column = 0;
        row = control ? 0 : row;
        break;
    case Qt::Key_End:
        column = cells.columns - 1;
        row = control ? cells.rows - 1 : row;
        break;
    case Qt::Key_PageUp:
        row = 0;
        break;
    case Qt::Key_PageDown:
        row = cells.rows - 1;
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
    row = std::clamp(row, 0, cells.rows - 1);
    column = std::clamp(column, 0, cells.columns - 1);
    if (row != row_ || column != column_) {
        MoveTo(table_, row, column);
    }
}

void StaticPage::mousePressEvent(QMouseEvent *event) {
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    for (int table = 0; table < layout_.Tables().size(); ++table) {
        const PageTable &cells = layout_.Tables().at(table);
        for (int row = 0; row < cells.rows; ++row) {
            for (int column = 0; column < cells.columns; ++column) {
                if (CellBox(table, row, column).adjusted(-2, -1, 2, 1).contains(at)) {
                    MoveTo(table, row, column);
                    return;
                }
            }
        }
    }
}

// Tab goes on from the page to its first table, from table to table, and from the last one back
// to the page; Shift+Tab goes the other way. A table is entered at its first cell under the
// heads, where a reader hears a value with its row and column.
bool StaticPage::focusNextPrevChild(bool next) {
    const auto tables = static_cast<int>(layout_.Tables().size());
    if (tables == 0) {
        return QWidget::focusNextPrevChild(next);
    }
    int table = table_ + (next ? 1 : -1);
    if (table >= tables) {
        table = -1;
    } else if (table < -1) {
        table = tables - 1;
    }
    if (table < 0) {
        MoveTo(-1, 0, 0);
        return true;
    }
    const PageTable &cells = layout_.Tables().at(table);
    MoveTo(table, std::min(1, cells.rows - 1),
           cells.rowHeaders ? std::min(1, cells.columns - 1) : 0);
    return true;
}

void StaticPage::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    ShowCurrent();
    if (table_ >= 0) {
        TellCurrent();
    }
}

void StaticPage::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    update();
}

// A window shown again opens at its page, not in the table it was left in.
void StaticPage::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    table_ = -1;
    row_ = column_ = 0;
}

QString StaticPage::MarkOf(int table, int row, int column) const {
    for (const MarkedCell &mark : marks_) {
        if (mark.table == table && mark.row == row && mark.column == column) {
            return mark.word;
        }
    }
    return {};
}

QRect StaticPage::MarkRing(const MarkedCell &mark) const {
    if (mark.table < 0 || mark.table >= layout_.Tables().size()) {
        return {};
    }
    const PageTable &table = layout_.Tables().at(mark.table);
    if (mark.row < 0 || mark.row >= table.rows || mark.column < 0 || mark.column >= table.columns) {
        return {};
    }
    QRect box;
    for (const ReadingPiece &piece : table.Cell(mark.row, mark.column)) {
        box = box.united(layout_.PieceBox(piece));
    }
    // Clear of the letters on every side, clear of the lines between the column pairs, and no
    // higher than the pitch of the rows.
    return box.isEmpty() ? QRect() : box.adjusted(-3, -1, 4, 1);
}

void StaticPage::SetMarks(const QList<MarkedCell> &marks) {
    if (marks == marks_) {
        return;
    }
    const QList<MarkedCell> before = std::exchange(marks_, marks);
    const std::array<const QList<MarkedCell> *, 2> changes{&before, &marks_};
    for (const QList<MarkedCell> *changed : changes) {
        for (const MarkedCell &mark : *changed) {
            update(MarkRing(mark).adjusted(-2, -2, 2, 2));
            TellNameChanged(mark);
        }
    }
}

void StaticPage::TellNameChanged(const MarkedCell &mark) {
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface *pane = QAccessible::queryAccessibleInterface(this);
    for (int i = 0; pane != nullptr && i < pane->childCount(); ++i) {
        QAccessibleInterface *part = pane->child(i);
        if (part == nullptr || part->role() != QAccessible::Table ||
            layout_.Reading().at(i).table != mark.table) {
            continue;
        }
        if (QAccessibleInterface *cell = part->tableInterface()->cellAt(mark.row, mark.column)) {
            QAccessibleEvent changed(cell, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
        }
    }
}

void StaticPage::paintEvent(QPaintEvent *event) {
    const QRect dirty = event->rect();
    QPainter painter(this);
    // Lines, bars and letters are in the text colour of the window's palette, black on the light
    // face.
    const QColor ink = palette().color(QPalette::WindowText);
    for (const QRect &line : layout_.Lines()) {
        if (line.intersects(dirty)) {
            painter.fillRect(line, ink);
        }
    }
    for (const QRect &bar : layout_.Bars()) {
        if (bar.intersects(dirty)) {
            painter.fillRect(bar, ink);
        }
    }
    painter.setPen(ink);
    PaintRuns(painter, dirty);
    // The rings of the marked cells, in the text colour as the letters are, so that they stand
    // out on the light face and on the dark one alike; rounded, unlike the frames of the page.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 2));
    painter.setBrush(Qt::NoBrush);
    for (const MarkedCell &mark : marks_) {
        const QRect ring = MarkRing(mark);
        if (!ring.isEmpty() && ring.adjusted(-2, -2, 2, 2).intersects(dirty)) {
            painter.drawRoundedRect(QRectF(ring).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        }
    }
    // The mark of the table the keyboard is in and of its current cell, only while the page
    // has the focus: otherwise the page is as it is laid out.
    if (hasFocus() && table_ >= 0) {
        const QColor mark = FocusColour(palette().color(QPalette::Highlight),
                                        palette().color(QPalette::Window), ink, FocusContrast);
        for (const QRect &edge : PageFrame{TableMark(), TableMarkWidth}.Edges()) {
            painter.fillRect(edge, mark);
        }
        if (const QRect cell = CellMark(); !cell.isEmpty()) {
            for (const QRect &edge : PageFrame{cell, 1}.Edges()) {
                painter.fillRect(edge, mark);
            }
        }
    }
}

void StaticPage::PaintRuns(QPainter &painter, const QRect &dirty) const {
    for (const PageRun &run : layout_.Runs()) {
        // The box holds the advance; the ink of a letter may reach a little past it.
        if (!run.box.adjusted(-2, 0, 2, 0).intersects(dirty)) {
            continue;
        }
        painter.setFont(run.Font());
        if (run.columns.isEmpty()) {
            painter.drawText(QPoint(run.box.left(), run.baseline), run.text);
            continue;
        }
        for (const PageWord &word : Words(run)) {
            painter.drawText(QPoint(static_cast<int>(std::lround(word.x)), run.baseline),
                             word.text);
        }
    }
}

} // namespace gearmod
