#pragma once

#include <QAbstractItemDelegate>
#include <QPixmap>
#include <QTableView>

#include <unordered_map>

namespace gearmod {

class MaterialModel;

// Draws one cell of the material table, with its grid lines, as `view` shows it: `cell` is the
// cell's rectangle without its grid lines in the grid's coordinates (the columns' texts have
// their places there), `row` its grid row (0 the header), `selected` whether it shows the
// selection.
void PaintMaterialCell(QPainter &painter, const QRect &cell, int column, int row, bool selected,
                       const QWidget &view);

// How the material table draws its cells: the background (button face in the fixed columns 0 to
// 3 and in the header, the selection's colour in columns 4 to 9 of the selected row, the window
// colour elsewhere), the raised edge of a fixed cell, the texts at their designed places, the
// header's lines with the indices of its symbols in the smaller serif, and the grid lines to the
// right of and below the cell (dark between fixed cells, light between the others). A section of
// the view is a cell with its grid lines: one pixel wider and higher than the cell.
//
// A cell's texts are shaped and drawn once: the finished cell is kept as a picture and copied
// at every later paint, until the palette, the font, the language or the screen's pixel ratio
// changes.
class MaterialCells : public QAbstractItemDelegate {
    Q_OBJECT
public:
    explicit MaterialCells(QWidget *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Paints the header cell of a column into its section of the header (with its grid lines).
    void PaintHeader(QPainter *painter, const QRect &section, int column) const;
    // Forgets the pictures, so that the cells are drawn anew in the view's palette and font.
    void Forget() const { pictures_.clear(); }

private:
    // The picture of the cell in grid row `row` (0 the header) and `column`, as a section at
    // `section` shows it.
    const QPixmap &Picture(const QRect &section, int column, int row, bool selected,
                           qreal ratio) const;
    QWidget *view_;
    mutable std::unordered_map<int, QPixmap> pictures_;
    mutable qreal ratio_ = 0;
};

// The grid of the material table: a table view of its 46 materials under a fixed header row,
// with one row selected at a time. It numbers its rows as the window does: row 0 is the header,
// material n is row n. The current row is the selected one; the current cell moves within it
// with Left and Right and starts on the material group, the text that names a row best.
//
// The keys move the current row: Up, Down, Page Up and Page Down (which scroll by a page
// first), Home and End, with or without Shift, Ctrl or Alt; Esc and Enter are told as
// characters 27 and 13, and the characters of other keys are told too and do nothing else
// (they neither search the rows nor copy a cell). The pointer's moves, releases and double clicks
// are told with the grid row under the pointer (0 over the header, -1 where there is no row); a
// press is told as a move to its place first, since the rows may have scrolled under a resting
// pointer. A left press (or a drag) on a non-fixed cell selects its row; the second press of a
// double click is told as the double click and then selects as any other press.
//
// Assistive technology reads it through Qt's own interface of a table view: 46 rows of 10
// columns under the column headers (the model's), the selected row and the current cell as the
// focus; a row that it selects becomes the current row.
class MaterialGrid : public QTableView {
    Q_OBJECT
public:
    explicit MaterialGrid(QWidget *parent = nullptr);

    int RowCount() const;
    int ColCount() const;
    int FixedCols() const;
    int FixedRows() const { return 1; }

    // The current row, 1 to 46. Setting it scrolls it into view.
    int Row() const;
    void SetRow(int row);
    // The first material row shown below the header.
    int TopRow() const;
    void SetTopRow(int row);
    // How many material rows fit wholly below the header.
    int VisibleRowCount() const;
    // The widget that shows grid row `row`: the header's for row 0, the cells' viewport else.
    QWidget *CellArea(int row) const;
    // The rectangle of a cell without its grid lines in the coordinates of CellArea(row);
    // empty when the cell is not shown.
    QRect CellRect(int col, int row) const;
    // The column of the current cell, in the current row.
    int FocusColumn() const;
    void SetFocusColumn(int col);

Q_SIGNALS:
    void MouseMove(int row);
    void MouseUp();
    void DblClick();
    void KeyPress(QChar key);
    // The current cell was set, by the keys, the mouse or the program, moved or not: the window
    // that holds the grid keeps it in view.
    void CurrentCellSet();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;

private:
    // The grid row under a point of the cells' viewport, -1 where there is none.
    int RowUnder(QPoint at) const;
    void KeepTopRowUnderHeader();
    // A left press on a non-fixed cell selects its row.
    void SelectAtPress(QMouseEvent *event);

    MaterialModel *model_;
    MaterialCells *cells_;
    bool selecting_ = false;
};

} // namespace gearmod
