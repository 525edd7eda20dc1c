#include "app/tables/MaterialGrid.h"

#include "app/look/WindowLook.h"
#include "app/tables/MaterialTable.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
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

constexpr int DataRowHeight = MaterialRowHeight;
constexpr int GridLine = MaterialGridLine;
// The columns whose values are drawn as they are kept: surface hardness, fatigue contact
// limit, fatigue bending limit.
constexpr int FirstStoredColumn = 7;
// The column whose text names a row best, the material group: the current cell of a row.
constexpr int NamingColumn = 1;
// The header's lines and their indices are placed for a sans whose lines are 13 pixels apart
// at this size; the substitute sans is a pixel tighter, which would lift each symbol away from
// its index. Multi-line texts therefore keep at least this line distance.
constexpr int DesignedLineHeight = 13;

int ColumnLeft(int column) {
    int left = 0;
    for (int c = 0; c < column; ++c) {
        left += MaterialColumnWidths[static_cast<std::size_t>(c)] + GridLine;
    }
    return left;
}

// The indices of the header symbols are set in a smaller serif (8 points at 96 pixels per
// inch), the sigma in a larger one (10 points).
QFont IndexFont(int pixels) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    font.setPixelSize(pixels);
    return font;
}

// The grid's sans in the substitute face is wider than the one the table is laid out for, and
// a few texts would cross the edge of their cell. Such a line is drawn a pixel smaller, or two;
// should that not be enough, in the narrow face of the sans (where installed) at its own height,
// and smaller again from there.
constexpr int MostPixelsLess = 2;
constexpr int SmallestFittedPixels = 8;

// The font in which a line that does not fit in `font` ends within `room` pixels.
QFont FittedFont(const QFont &font, const QString &line, qreal room) {
    const auto fits = [&](const QFont &f) {
        return QFontMetricsF(f).horizontalAdvance(line) <= room;
    };
    QFont fitted = font;
    for (int less = 1; less <= MostPixelsLess; ++less) {
        fitted.setPixelSize(font.pixelSize() - less);
        if (fits(fitted)) {
            return fitted;
        }
    }
    fitted = font;
    fitted.setFamilies(QStringList{QStringLiteral("Liberation Sans Narrow")} + font.families());
    while (!fits(fitted) && fitted.pixelSize() > SmallestFittedPixels) {
        fitted.setPixelSize(fitted.pixelSize() - 1);
    }
    return fitted;
}

bool IsBlank(const QString &text) {
    return text.trimmed().isEmpty();
}

// Splits a line of text into the lines that fit into `width` pixels, breaking only before a
// word (a run of non-blanks with the blanks in front of it) that would cross the edge. A word
// wider than the whole width stays on a line of its own and is clipped there.
QStringList WrapWords(const QString &line, const QFontMetrics &metrics, int width) {
    QStringList words;
    int start = 0;
    while (start < line.size()) {
        int end = start;
        while (end < line.size() && line[end] == QLatin1Char(' ')) {
            ++end;
        }
        while (end < line.size() && line[end] != QLatin1Char(' ')) {
            ++end;
        }
        words.append(line.mid(start, end - start));
        start = end;
    }
    QStringList lines;
    QString current;
    for (const QString &word : words) {
        const bool crosses = metrics.horizontalAdvance(current + word) > width;
        if (crosses && !IsBlank(current) && !IsBlank(word)) {
            lines.append(current);
            current = word.trimmed();
        } else {
            current += word;
        }
    }
    lines.append(current);
    return lines;
}

// Draws a text from (x, y) to the right and bottom edges of `cell`, clipped to them, breaking
// lines at carriage returns and before a word that would cross the right edge, in the
// painter's current font and pen. A line that would still reach the cell's last pixel is set a
// little smaller or narrower, so that no letter is cut off.
void DrawCellText(QPainter &canvas, const QRect &cell, int x, int y, const QString &text) {
    const QRect area(QPoint(x, y), cell.bottomRight());
    if (area.isEmpty()) {
        return;
    }
    canvas.save();
    canvas.setClipRect(area, Qt::IntersectClip);
    const QFont font = canvas.font();
    const QFontMetrics metrics(font);
    const QFontMetricsF exact(font);
    // A line ends left of the cell's last pixel, where a fixed cell has its dark edge.
    const int room = cell.right() - x;
    int at = y;
    for (const QString &paragraph : text.split(QChar(13))) {
        for (const QString &line : WrapWords(paragraph, metrics, area.width())) {
            // A line set smaller or narrower keeps the baseline of the font it stands in for.
            const bool fits = exact.horizontalAdvance(line) <= room;
            canvas.setFont(fits ? font : FittedFont(font, line, room));
            canvas.drawText(x, at + metrics.ascent(), line);
            at += std::max(metrics.height(), DesignedLineHeight);
        }
    }
    canvas.restore();
}

// A cell's picture is kept under its grid row, column and whether it shows selected.
int PictureKey(int column, int row, bool selected) {
    return (row * MaterialColumns + column) * 2 + (selected ? 1 : 0);
}

} // namespace

void PaintMaterialCell(QPainter &painter, const QRect &cell, int column, int row, bool selected,
                       const QWidget &view) {
    const QPalette &pal = view.palette();
    const bool fixed = column < FixedMaterialColumns || row == 0;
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
    const int left = cell.left();
    const int top = cell.top();

    painter.save();
    painter.setClipRect(cell);
    painter.fillRect(cell, background);
    painter.setFont(view.font());
    painter.setPen(text);
    if (fixed) {
        // The edges are filled rather than stroked, so that they cover whole pixels also where a
        // logical pixel is several pixels of the screen.
        const QColor light = pal.color(QPalette::Active, QPalette::Light);
        const QColor dark = pal.color(QPalette::Active, QPalette::Dark);
        painter.fillRect(QRect(left, top, cell.width(), 1), light);
        painter.fillRect(QRect(left, top, 1, cell.height()), light);
        painter.fillRect(QRect(left, cell.bottom(), cell.width(), 1), dark);
        painter.fillRect(QRect(cell.right(), top, 1, cell.height()), dark);
    }

    if (row == 0) {
        const HeaderCell &header = HeaderCells[static_cast<std::size_t>(column)];
        const int x = column < FixedMaterialColumns ? header.X : left + header.X;
        DrawCellText(painter, cell, x, top + header.Dy,
                     QCoreApplication::translate(MaterialTableContext, header.Text));
        for (const HeaderIndex &index : header.Indices) {
            if (index.Text == nullptr) {
                break;
            }
            painter.setFont(IndexFont(index.Sigma ? 13 : 11));
            DrawCellText(painter, cell, left + index.Dx, top + index.Dy,
                         QString::fromUtf8(index.Text));
        }
    } else if (column == 0) {
        // The row number stands after two blanks.
        DrawCellText(painter, cell, 2, top + 2, QStringLiteral("  ") + ShownMaterialText(0, row));
    } else if (column < FixedMaterialColumns) {
        DrawCellText(painter, cell, ShownTextX(column, row, painter.font()), top + 2,
                     ShownMaterialText(column, row));
    } else if (column < FirstStoredColumn) {
        const QString value = MaterialText(column, row);
        DrawCellText(painter, cell, left + DataTextDx(column, value), top + 2, value);
    } else {
        // The kept values: one line, clipped to the cell.
        const QString value = MaterialText(column, row);
        painter.drawText(left + DataTextDx(column, value), top + 2 + painter.fontMetrics().ascent(),
                         value);
    }
    painter.restore();

    // The grid lines to the right of and below the cell: dark between the fixed cells, light
    // between the others.
    const QColor line = fixed ? pal.color(QPalette::Active, QPalette::WindowText)
                              : pal.color(QPalette::Active, QPalette::Midlight);
    const int right = cell.right() + 1;
    const int bottom = cell.bottom() + 1;
    painter.fillRect(QRect(right, top, GridLine, bottom - top + GridLine), line);
    painter.fillRect(QRect(left, bottom, right - left + GridLine, GridLine), line);
}

MaterialCells::MaterialCells(QWidget *view) : QAbstractItemDelegate(view), view_(view) {}

QSize MaterialCells::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const {
    return {MaterialColumnWidths[static_cast<std::size_t>(index.column())] + GridLine,
            DataRowHeight + GridLine};
}

void MaterialCells::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const {
    const int column = index.column();
    const int row = index.row() + 1;
    // Only the values of the selected row are highlighted; its fixed cells keep the button face.
    const bool selected = (option.state & QStyle::State_Selected) && column >= FixedMaterialColumns;
    painter->drawPixmap(option.rect.topLeft(), Picture(option.rect, column, row, selected,
                                                       painter->device()->devicePixelRatioF()));
}

void MaterialCells::PaintHeader(QPainter *painter, const QRect &section, int column) const {
    painter->drawPixmap(section.topLeft(),
                        Picture(section, column, 0, false, painter->device()->devicePixelRatioF()));
}

const QPixmap &MaterialCells::Picture(const QRect &section, int column, int row, bool selected,
                                      qreal ratio) const {
    if (ratio != ratio_) {
        pictures_.clear();
        ratio_ = ratio;
    }
    QPixmap &picture = pictures_[PictureKey(column, row, selected)];
    if (picture.isNull() || picture.deviceIndependentSize().toSize() != section.size()) {
        picture = QPixmap(section.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        QPainter canvas(&picture);
        // The cell is drawn where it stands in the grid, whose columns never scroll sideways:
        // the fixed columns' texts have their places in the grid's coordinates.
        const QRect cell(ColumnLeft(column), 0, section.width() - GridLine,
                         section.height() - GridLine);
        canvas.translate(-cell.topLeft());
        PaintMaterialCell(canvas, cell, column, row, selected, *view_);
    }
    return picture;
}

MaterialGrid::MaterialGrid(QWidget *parent)
    : QTableView(parent), model_(new MaterialModel(this)), cells_(new MaterialCells(this)) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    auto *bar = new FixedWidthScrollBar(Qt::Vertical, this);
    bar->setObjectName(QStringLiteral("VertScrollBar"));
    bar->setTracking(true);
    bar->setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBar(bar);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setAutoScroll(false);
    viewport()->setAutoFillBackground(false);
    // Every move of the pointer over the grid is told, with a button held or not.
    viewport()->setMouseTracking(true);

    setItemDelegate(cells_);
    // The header row: neither clickable nor sizable, drawn by the cells (see eventFilter).
    QHeaderView *header = horizontalHeader();
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(GridLine);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setFixedHeight(MaterialHeaderHeight + GridLine);
    header->viewport()->setMouseTracking(true);
    header->viewport()->installEventFilter(this);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(GridLine);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(DataRowHeight + GridLine);
    setModel(model_);
    for (int column = 0; column < MaterialColumns; ++column) {
        header->resizeSection(column,
                              MaterialColumnWidths[static_cast<std::size_t>(column)] + GridLine);
    }
    selectionModel()->setCurrentIndex(model_->index(0, NamingColumn),
                                      QItemSelectionModel::ClearAndSelect |
                                          QItemSelectionModel::Rows);
}

int MaterialGrid::RowCount() const {
    return 1 + MaterialCount;
}

int MaterialGrid::ColCount() const {
    return MaterialColumns;
}

int MaterialGrid::FixedCols() const {
    return FixedMaterialColumns;
}

int MaterialGrid::Row() const {
    return currentIndex().row() + 1;
}

int MaterialGrid::FocusColumn() const {
    return currentIndex().column();
}

void MaterialGrid::SetFocusColumn(int col) {
    const QModelIndex index =
        model_->index(currentIndex().row(), std::clamp(col, 0, MaterialColumns - 1));
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void MaterialGrid::SetRow(int row) {
    row = std::clamp(row, 1, MaterialCount);
    const QModelIndex index = model_->index(row - 1, FocusColumn());
    if (index != currentIndex()) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
    }
    scrollTo(index);
    Q_EMIT CurrentCellSet();
}

int MaterialGrid::TopRow() const {
    return verticalScrollBar()->value() + 1;
}

void MaterialGrid::SetTopRow(int row) {
    verticalScrollBar()->setValue(row - 1);
}

int MaterialGrid::VisibleRowCount() const {
    return std::max(0, viewport()->height() / (DataRowHeight + GridLine));
}

QWidget *MaterialGrid::CellArea(int row) const {
    return row == 0 ? horizontalHeader()->viewport() : viewport();
}

QRect MaterialGrid::CellRect(int col, int row) const {
    if (col < 0 || col >= MaterialColumns || row < 0 || row > MaterialCount) {
        return {};
    }
    QRect section;
    if (row == 0) {
        section = QRect(horizontalHeader()->sectionViewportPosition(col), 0,
                        horizontalHeader()->sectionSize(col), horizontalHeader()->height());
    } else {
        if (row < TopRow()) {
            return {};
        }
        section = visualRect(model_->index(row - 1, col));
        if (section.top() >= viewport()->height()) {
            return {};
        }
    }
    return section.adjusted(0, 0, -GridLine, -GridLine);
}

int MaterialGrid::RowUnder(QPoint at) const {
    if (!viewport()->rect().contains(at)) {
        return -1;
    }
    const int row = rowAt(at.y());
    return row < 0 ? -1 : row + 1;
}

QModelIndex MaterialGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const int column = FocusColumn();
    const int page = std::max(1, VisibleRowCount());
    const auto at = [&](int row) {
        return model_->index(std::clamp(row, 1, MaterialCount) - 1, column);
    };
    switch (cursorAction) {
    case MoveHome:
        return at(1);
    case MoveEnd:
        return at(MaterialCount);
    case MovePageUp:
        // The rows scroll by a page first, then the current row follows by a page.
        SetTopRow(TopRow() - page);
        return at(Row() - page);
    case MovePageDown:
        SetTopRow(TopRow() + page);
        return at(Row() + page);
    default:
        return QTableView::moveCursor(cursorAction, modifiers);
    }
}

void MaterialGrid::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        Q_EMIT KeyPress(QChar(27));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT KeyPress(QChar(13));
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // The keys move the one selected row with Shift, Ctrl or Alt held as without them.
        QKeyEvent plain(event->type(), event->key(), Qt::NoModifier, event->text(),
                        event->isAutoRepeat(), static_cast<ushort>(event->count()));
        QTableView::keyPressEvent(&plain);
        scrollTo(currentIndex());
        Q_EMIT CurrentCellSet();
        return;
    }
    default:
        break;
    }
    if (!event->text().isEmpty()) {
        Q_EMIT KeyPress(event->text().at(0));
        return;
    }
    event->ignore();
}

void MaterialGrid::mousePressEvent(QMouseEvent *event) {
    Q_EMIT MouseMove(RowUnder(event->position().toPoint()));
    SelectAtPress(event);
}

void MaterialGrid::SelectAtPress(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const int row = RowUnder(at);
    if (row >= 1 && columnAt(at.x()) >= FixedMaterialColumns) {
        SetRow(row);
        selecting_ = true;
    }
}

void MaterialGrid::mouseMoveEvent(QMouseEvent *event) {
    const QPoint at = event->position().toPoint();
    const int row = RowUnder(at);
    if (selecting_ && (event->buttons() & Qt::LeftButton) && row >= 1 &&
        columnAt(at.x()) >= FixedMaterialColumns) {
        SetRow(row);
    }
    Q_EMIT MouseMove(row);
}

void MaterialGrid::mouseReleaseEvent(QMouseEvent *) {
    selecting_ = false;
    Q_EMIT MouseUp();
}

void MaterialGrid::mouseDoubleClickEvent(QMouseEvent *event) {
    // The second press of a double click: the double click is told first, then the press
    // selects as any other.
    if (event->button() == Qt::LeftButton) {
        Q_EMIT DblClick();
    }
    SelectAtPress(event);
}

bool MaterialGrid::eventFilter(QObject *watched, QEvent *event) {
    // The header row is drawn as the cells are, and it is a row of the grid for the pointer:
    // row 0.
    QHeaderView *header = horizontalHeader();
    if (watched == header->viewport()) {
        switch (event->type()) {
        case QEvent::Paint: {
            QPainter painter(header->viewport());
            for (int column = 0; column < MaterialColumns; ++column) {
                const QRect section(header->sectionViewportPosition(column), 0,
                                    header->sectionSize(column), header->viewport()->height());
                if (section.intersects(static_cast<QPaintEvent *>(event)->rect())) {
                    cells_->PaintHeader(&painter, section, column);
                }
            }
            return true;
        }
        case QEvent::MouseMove:
            Q_EMIT MouseMove(0);
            return true;
        case QEvent::MouseButtonPress:
            Q_EMIT MouseMove(0);
            return true;
        case QEvent::MouseButtonRelease:
            Q_EMIT MouseUp();
            return true;
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                Q_EMIT DblClick();
            }
            return true;
        default:
            break;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void MaterialGrid::paintEvent(QPaintEvent *event) {
    {
        // Below the last row the grid shows the window colour of the active palette, as the
        // cells do.
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), palette().color(QPalette::Active, QPalette::Base));
    }
    QTableView::paintEvent(event);
}

// The rows scroll by whole rows, and the top row always stands right under the header, also at
// the end of the scroll bar: there the last row ends above the bottom of the cells (Qt's view
// would set the last row on the bottom edge and show a part of a row under the header).
void MaterialGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    KeepTopRowUnderHeader();
}

void MaterialGrid::updateGeometries() {
    QTableView::updateGeometries();
    KeepTopRowUnderHeader();
}

void MaterialGrid::KeepTopRowUnderHeader() {
    QHeaderView *rows = verticalHeader();
    const int offset = rows->sectionPosition(verticalScrollBar()->value());
    if (rows->offset() != offset) {
        rows->setOffset(offset);
        viewport()->update();
    }
}

void MaterialGrid::changeEvent(QEvent *event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange) {
        cells_->Forget();
    }
    QTableView::changeEvent(event);
}

void MaterialGrid::selectionChanged(const QItemSelection &selected,
                                    const QItemSelection &deselected) {
    QTableView::selectionChanged(selected, deselected);
    // A row selected from outside (by assistive technology) becomes the current row, the one
    // that Enter applies.
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.size() == 1 && rows.first().row() != currentIndex().row()) {
        selectionModel()->setCurrentIndex(model_->index(rows.first().row(), FocusColumn()),
                                          QItemSelectionModel::NoUpdate);
        scrollTo(currentIndex());
        Q_EMIT CurrentCellSet();
    }
}

} // namespace gearmod
