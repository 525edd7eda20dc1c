#include "app/tables/MaterialGrid.h"

#include "app/look/CheckedAccessible.h"
#include "app/look/WindowLook.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

namespace gearmod {

namespace {

// The classic width of a vertical scroll bar. With the 2-pixel sunken frame it leaves the
// material table's ten columns exactly the width they need.
constexpr int ScrollBarExtent = 17;

class FixedWidthScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;
    QSize sizeHint() const override { return {ScrollBarExtent, QScrollBar::sizeHint().height()}; }
};

// One cell of the grid, for assistive technology: a table cell in the non-fixed rows, a column
// header in the header rows. Either says where it stands in the table, whose rows are the grid's
// own rows. It reads everything from the grid when asked.
class GridCellAccessible : public PartAccessible<MaterialGrid>,
                           public QAccessibleTableCellInterface {
public:
    GridCellAccessible(MaterialGrid *grid, int col, int row)
        : PartAccessible(grid), col_(col), row_(row) {}

    int Col() const { return col_; }
    int Row() const { return row_; }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? owner_->CellShownText(col_, row_) : QString();
    }
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect cell = owner_->CellRect(col_, row_);
        if (cell.isEmpty()) {
            return {};
        }
        return {owner_->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
    }
    QAccessible::Role role() const override {
        return IsHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.readOnly = true;
        state.invisible = !owner_->isVisible();
        // Scrolled out of the grid, above its top row.
        state.offscreen = owner_->CellRect(col_, row_).isEmpty();
        if (!IsHeader()) {
            state.selectable = true;
            state.selected = isSelected();
            state.focusable = col_ == owner_->FocusColumn();
            state.focused = state.focusable && state.selected && owner_->hasFocus();
        }
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) {
            return static_cast<QAccessibleTableCellInterface *>(this);
        }
        return nullptr;
    }

    bool isSelected() const override { return isValid() && !IsHeader() && row_ == owner_->Row(); }
    // The cells of the header rows in this column. A header cell is among its own: Qt's AT-SPI
    // bridge looks for a column's header in the cell of the table's first row, the header row.
    QList<QAccessibleInterface *> columnHeaderCells() const override {
        QList<QAccessibleInterface *> headers;
        QAccessibleInterface *grid = parent();
        if (grid == nullptr) {
            return headers;
        }
        for (int row = 0; row < owner_->FixedRows(); ++row) {
            headers << grid->child(row * owner_->ColCount() + col_);
        }
        return headers;
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return isValid() ? col_ : -1; }
    int rowIndex() const override { return isValid() ? row_ : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    bool IsHeader() const { return owner_ != nullptr && row_ < owner_->FixedRows(); }

    int col_;
    int row_;
};

// The grid as a table of all its rows, the header rows first, as the grid numbers them: the cell
// in grid column c and grid row r stands in table row r and column c and is child
// r * ColCount() + c. Qt's AT-SPI bridge turns a child's index into a row and a column by the
// same rule, so a cell's place reads the same whichever way it is asked. The cells of the header
// rows are the column headers. The cells are made when first asked for and handed to the
// accessibility cache, which the grid takes them out of again when it goes. The table can be
// read but not changed: the selection moves only with the keys and the mouse.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(MaterialGrid *grid)
        : QAccessibleWidget(grid, QAccessible::Table),
          cells_(static_cast<std::size_t>(grid->RowCount() * grid->ColCount())) {}

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return cells_.Count(); }
    QAccessibleInterface *child(int index) const override {
        return cells_.At(index, [this](int made) {
            const int cols = Grid()->ColCount();
            return new GridCellAccessible(Grid(), made % cols, made / cols);
        });
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        const auto *cell = dynamic_cast<const GridCellAccessible *>(child);
        if (cell == nullptr || cell->parent() != this) {
            return -1;
        }
        return cell->Row() * Grid()->ColCount() + cell->Col();
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        const QPoint at = Grid()->viewport()->mapFromGlobal(QPoint(x, y));
        int col = -1;
        int row = -1;
        Grid()->MouseToCell(at.x(), at.y(), col, row);
        return col < 0 || row < 0 ? nullptr : child(row * Grid()->ColCount() + col);
    }
    QAccessibleInterface *focusChild() const override {
        return Grid()->hasFocus()
                   ? child(Grid()->Row() * Grid()->ColCount() + Grid()->FocusColumn())
                   : nullptr;
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override {
        if (!HasColumn(column) || row < 0 || row >= rowCount()) {
            return NoTableCell();
        }
        return child(row * Grid()->ColCount() + column);
    }
    int selectedCellCount() const override { return columnCount(); }
    QList<QAccessibleInterface *> selectedCells() const override {
        QList<QAccessibleInterface *> cells;
        for (int col = 0; col < columnCount(); ++col) {
            cells << cellAt(Grid()->Row(), col);
        }
        return cells;
    }
    QString columnDescription(int column) const override {
        if (!HasColumn(column)) {
            return {};
        }
        QStringList lines;
        for (int row = 0; row < Grid()->FixedRows(); ++row) {
            lines << Grid()->CellShownText(column, row);
        }
        return lines.join(QLatin1Char(' '));
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 1; }
    int columnCount() const override { return Grid()->ColCount(); }
    int rowCount() const override { return Grid()->RowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {Grid()->Row()}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return row == Grid()->Row(); }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    MaterialGrid *Grid() const { return static_cast<MaterialGrid *>(widget()); }
    bool HasColumn(int column) const { return column >= 0 && column < columnCount(); }

    PartInterfaces cells_;
};

QAccessibleInterface *GridAccessibleFactory(const QString &className, QObject *object) {
    if (className == QLatin1String(MaterialGrid::staticMetaObject.className()) &&
        object != nullptr && object->isWidgetType()) {
        return new GridAccessible(static_cast<MaterialGrid *>(object));
    }
    return nullptr;
}

} // namespace

MaterialGrid::MaterialGrid(int colCount, int rowCount, int fixedCols, int fixedRows,
                           QWidget *parent)
    : QAbstractScrollArea(parent), colWidths_(static_cast<std::size_t>(colCount), 64),
      rowHeights_(static_cast<std::size_t>(rowCount), 24), fixedCols_(fixedCols),
      fixedRows_(fixedRows), cells_(static_cast<std::size_t>(colCount * rowCount)), row_(fixedRows),
      topRow_(fixedRows) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    auto *bar = new FixedWidthScrollBar(Qt::Vertical, this);
    bar->setObjectName(QStringLiteral("VertScrollBar"));
    bar->setTracking(true);
    bar->setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBar(bar);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    UpdateScrollBar();
    AccessibilityUpdate = [](QAccessibleEvent *event) { QAccessible::updateAccessibility(event); };
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(GridAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

void MaterialGrid::SetColWidth(int col, int width) {
    colWidths_.at(static_cast<std::size_t>(col)) = width;
    UpdateScrollBar();
    viewport()->update();
}

void MaterialGrid::SetRowHeight(int row, int height) {
    rowHeights_.at(static_cast<std::size_t>(row)) = height;
    UpdateScrollBar();
    viewport()->update();
}

void MaterialGrid::SetDefaultRowHeight(int height) {
    std::fill(rowHeights_.begin(), rowHeights_.end(), height);
    UpdateScrollBar();
    viewport()->update();
}

QString MaterialGrid::Cell(int col, int row) const {
    return cells_.at(CellIndex(col, row));
}

QString MaterialGrid::CellShownText(int col, int row) const {
    return ShownText ? ShownText(col, row) : Cell(col, row);
}

void MaterialGrid::SetCell(int col, int row, const QString &text) {
    cells_.at(CellIndex(col, row)) = text;
    const QRect rect = CellRect(col, row);
    if (!rect.isEmpty()) {
        viewport()->update(rect);
    }
}

void MaterialGrid::SetRow(int row) {
    row = std::clamp(row, fixedRows_, RowCount() - 1);
    const bool moved = row != row_;
    if (moved) {
        row_ = row;
        viewport()->update();
    }
    const int visible = std::max(1, VisibleRowCount());
    if (row_ < topRow_) {
        SetTopRow(row_);
    } else if (row_ >= topRow_ + visible) {
        SetTopRow(row_ - visible + 1);
    }
    // Told once the row is in view, so that a reader finds the cell where it stands.
    if (moved) {
        NotifyCurrentCell(true);
    }
    Q_EMIT CurrentCellSet();
}

void MaterialGrid::NotifyCurrentCell(bool selectionMoved) {
    if (!AccessibilityUpdate) {
        return;
    }
    const int cell = row_ * ColCount() + focusCol_;
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(cell);
        AccessibilityUpdate(&focus);
    }
    if (selectionMoved) {
        QAccessibleEvent selection(this, QAccessible::Selection);
        selection.setChild(cell);
        AccessibilityUpdate(&selection);
    }
}

void MaterialGrid::focusInEvent(QFocusEvent *event) {
    QAbstractScrollArea::focusInEvent(event);
    NotifyCurrentCell(false);
}

void MaterialGrid::SetTopRow(int row) {
    row = std::clamp(row, fixedRows_, MaxTopRow());
    if (row != topRow_) {
        topRow_ = row;
        viewport()->update();
    }
    verticalScrollBar()->setValue(topRow_);
}

int MaterialGrid::VisibleRowCount() const {
    int space = viewport()->height();
    for (int r = 0; r < fixedRows_; ++r) {
        space -= rowHeights_[static_cast<std::size_t>(r)] + 1;
    }
    int count = 0;
    for (int r = topRow_; r < RowCount(); ++r) {
        space -= rowHeights_[static_cast<std::size_t>(r)] + 1;
        if (space < 0) {
            break;
        }
        ++count;
    }
    return count;
}

int MaterialGrid::MaxTopRow() const {
    // The last top row is the one that shows the last row wholly at the bottom.
    int space = viewport()->height();
    for (int r = 0; r < fixedRows_; ++r) {
        space -= rowHeights_[static_cast<std::size_t>(r)] + 1;
    }
    int top = RowCount();
    while (top > fixedRows_) {
        space -= rowHeights_[static_cast<std::size_t>(top - 1)] + 1;
        if (space < 0) {
            break;
        }
        --top;
    }
    return std::clamp(top, fixedRows_, RowCount() - 1);
}

void MaterialGrid::UpdateScrollBar() {
    QScrollBar *bar = verticalScrollBar();
    const int maxTop = MaxTopRow();
    topRow_ = std::clamp(topRow_, fixedRows_, maxTop);
    bar->setRange(fixedRows_, maxTop);
    bar->setPageStep(std::max(1, VisibleRowCount()));
    bar->setSingleStep(1);
    bar->setValue(topRow_);
}

int MaterialGrid::ColLeft(int col) const {
    int left = 0;
    for (int c = 0; c < col; ++c) {
        left += colWidths_[static_cast<std::size_t>(c)] + 1;
    }
    return left;
}

QRect MaterialGrid::CellRect(int col, int row) const {
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount() ||
        (row >= fixedRows_ && row < topRow_)) {
        return {};
    }
    int top = 0;
    for (int r = 0; r < std::min(row, fixedRows_); ++r) {
        top += rowHeights_[static_cast<std::size_t>(r)] + 1;
    }
    for (int r = topRow_; r < row; ++r) {
        top += rowHeights_[static_cast<std::size_t>(r)] + 1;
    }
    if (top >= viewport()->height()) {
        return {};
    }
    return {ColLeft(col), top, colWidths_[static_cast<std::size_t>(col)],
            rowHeights_[static_cast<std::size_t>(row)]};
}

void MaterialGrid::MouseToCell(int x, int y, int &col, int &row) const {
    // A grid line belongs to the cell on its left or above it.
    col = -1;
    row = -1;
    if (x < 0 || y < 0 || x >= viewport()->width() || y >= viewport()->height()) {
        return;
    }
    for (int c = 0, left = 0; c < ColCount(); ++c) {
        left += colWidths_[static_cast<std::size_t>(c)] + 1;
        if (x < left) {
            col = c;
            break;
        }
    }
    int bottom = 0;
    for (int r = 0; r < RowCount(); ++r) {
        if (r >= fixedRows_ && r < topRow_) {
            continue;
        }
        bottom += rowHeights_[static_cast<std::size_t>(r)] + 1;
        if (y < bottom) {
            row = r;
            break;
        }
    }
}

void MaterialGrid::paintEvent(QPaintEvent *) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Active, QPalette::Base));
    for (int row = 0; row < RowCount(); ++row) {
        if (row >= fixedRows_ && row < topRow_) {
            continue;
        }
        for (int col = 0; col < ColCount(); ++col) {
            const QRect rect = CellRect(col, row);
            if (rect.isEmpty()) {
                return;
            }
            PaintCell(painter, col, row, rect);
        }
    }
}

void MaterialGrid::PaintCell(QPainter &painter, int col, int row, const QRect &rect) {
    const QPalette &pal = palette();
    const bool fixed = col < fixedCols_ || row < fixedRows_;
    const bool selected = !fixed && row == row_;
    // The selection keeps its colour also while the window is not the active one. It is the
    // desktop's highlight and its text, made darker or lighter where the text would not read on
    // it or the row would not stand out on the other cells.
    const QColor base = pal.color(QPalette::Active, QPalette::Base);
    const SelectionLook selection =
        SelectionColours(pal.color(QPalette::Active, QPalette::Highlight),
                         pal.color(QPalette::Active, QPalette::HighlightedText), base);
    const QColor background = fixed      ? pal.color(QPalette::Active, QPalette::Button)
                              : selected ? selection.background
                                         : base;
    const QColor text =
        selected ? selection.text : pal.color(QPalette::Active, QPalette::WindowText);

    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, background);
    painter.setFont(font());
    painter.setPen(text);
    painter.setBrush(background);
    const QString stored = Cell(col, row);
    if (!stored.isEmpty()) {
        painter.drawText(rect.left() + 2, rect.top() + 2 + painter.fontMetrics().ascent(), stored);
    }
    if (fixed) {
        painter.setPen(pal.color(QPalette::Active, QPalette::Light));
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        painter.setPen(pal.color(QPalette::Active, QPalette::Dark));
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
        painter.setPen(text);
    }
    canvas_ = &painter;
    Q_EMIT DrawCell(col, row, rect);
    canvas_ = nullptr;
    painter.restore();

    // The grid lines to the right of and below the cell: dark between the fixed cells, light
    // between the others.
    painter.setPen(fixed ? pal.color(QPalette::Active, QPalette::WindowText)
                         : pal.color(QPalette::Active, QPalette::Midlight));
    const int right = rect.right() + 1;
    const int bottom = rect.bottom() + 1;
    painter.drawLine(right, rect.top(), right, bottom);
    painter.drawLine(rect.left(), bottom, right, bottom);
}

void MaterialGrid::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBar();
}

void MaterialGrid::scrollContentsBy(int, int) {
    // The scroll bar counts rows; its value is the top row.
    topRow_ = verticalScrollBar()->value();
    viewport()->update();
}

void MaterialGrid::mousePressEvent(QMouseEvent *event) {
    const QPoint p = event->position().toPoint();
    Q_EMIT MouseMove(event->modifiers(), p.x(), p.y());
    SelectAtPress(event);
}

void MaterialGrid::SelectAtPress(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    int col = -1;
    int row = -1;
    const QPoint p = event->position().toPoint();
    MouseToCell(p.x(), p.y(), col, row);
    if (col >= fixedCols_ && row >= fixedRows_) {
        SetRow(row);
        selecting_ = true;
    }
}

void MaterialGrid::mouseMoveEvent(QMouseEvent *event) {
    const QPoint p = event->position().toPoint();
    if (selecting_ && (event->buttons() & Qt::LeftButton)) {
        int col = -1;
        int row = -1;
        MouseToCell(p.x(), p.y(), col, row);
        if (col >= fixedCols_ && row >= fixedRows_) {
            SetRow(row);
        }
    }
    Q_EMIT MouseMove(event->modifiers(), p.x(), p.y());
}

void MaterialGrid::mouseReleaseEvent(QMouseEvent *event) {
    selecting_ = false;
    const QPoint p = event->position().toPoint();
    Q_EMIT MouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

void MaterialGrid::mouseDoubleClickEvent(QMouseEvent *event) {
    // The second press of a double click: the double click is told first, then the press
    // selects as any other.
    if (event->button() == Qt::LeftButton) {
        Q_EMIT DblClick();
    }
    SelectAtPress(event);
}

void MaterialGrid::keyPressEvent(QKeyEvent *event) {
    const int page = std::max(1, VisibleRowCount());
    switch (event->key()) {
    case Qt::Key_Up:
        SetRow(row_ - 1);
        return;
    case Qt::Key_Down:
        SetRow(row_ + 1);
        return;
    case Qt::Key_PageUp:
        SetTopRow(topRow_ - page);
        SetRow(row_ - page);
        return;
    case Qt::Key_PageDown:
        SetTopRow(topRow_ + page);
        SetRow(row_ + page);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // The selection stays the whole row; the current cell moves within it.
        const int col =
            std::clamp(focusCol_ + (event->key() == Qt::Key_Right ? 1 : -1), 0, ColCount() - 1);
        if (col != focusCol_) {
            focusCol_ = col;
            NotifyCurrentCell(false);
        }
        Q_EMIT CurrentCellSet();
        return;
    }
    case Qt::Key_Home:
        SetRow(fixedRows_);
        return;
    case Qt::Key_End:
        SetRow(RowCount() - 1);
        return;
    case Qt::Key_Escape:
        Q_EMIT KeyPress(QChar(27));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT KeyPress(QChar(13));
        return;
    default:
        break;
    }
    if (!event->text().isEmpty()) {
        Q_EMIT KeyPress(event->text().at(0));
        return;
    }
    event->ignore();
}

} // namespace gearmod
