#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <functional>
#include <vector>

class QAccessibleEvent;
class QPainter;

namespace gearmod {

// A string grid in the manner of the classic window toolkits, as the material table needs it:
// fixed header rows on top and fixed columns at the left, 1-pixel grid lines, one current row
// selected over the non-fixed columns, stored cell texts and owner drawing of every cell. It
// scrolls vertically by whole rows; all columns always fit, so it never scrolls sideways.
//
// The keys move the current row (Up, Down, Page Up, Page Down, Home, End) and, within it, the
// current cell (Left, Right), which assistive technology reads.
//
// Coordinates passed to the signals are those of the grid's client area, the part inside the
// frame and left of the scroll bar. Every painted cell is first given its background, its
// stored text at (left + 2, top + 2) and, when fixed, its raised edge; then DrawCell is emitted
// with Canvas() set up for the cell (font and text colour reset to the grid's).
//
// A press of a mouse button also emits MouseMove for its place first: the rows may have
// scrolled under a resting pointer (by the wheel or the keys) since it last moved, and a click
// must be taken for the row that is under the pointer now. The second press of a double click
// does not: it belongs to the row that the first click selected.
//
// Assistive technology reads the grid as a table of the grid's own rows and columns, numbered as
// the grid numbers them: the header rows come first and their cells are the column headers, and
// the first non-fixed row is row FixedRows(). The current row is the selected one. A
// change of the current row is told as the focus and the selection moving to the row's focus
// cell (FocusColumn). What a cell shows is asked of ShownText. A row, column or index where the
// table has no cell is answered as no cell.
class MaterialGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    MaterialGrid(int colCount, int rowCount, int fixedCols, int fixedRows,
                 QWidget *parent = nullptr);

    int ColCount() const { return static_cast<int>(colWidths_.size()); }
    int RowCount() const { return static_cast<int>(rowHeights_.size()); }
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    void SetColWidth(int col, int width);
    void SetRowHeight(int row, int height);
    // Sets every row's height, the header rows included (as a default before SetRowHeight).
    void SetDefaultRowHeight(int height);

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString &text);

    // The current row, always a non-fixed one. Setting it scrolls it into view.
    int Row() const { return row_; }
    void SetRow(int row);
    // The first non-fixed row shown below the header.
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);
    // How many non-fixed rows fit wholly below the header.
    int VisibleRowCount() const;

    // The cell under a client point: row and column, or -1 for each where there is none.
    void MouseToCell(int x, int y, int &col, int &row) const;
    // The client rectangle of a cell, without its grid lines; empty when it is not shown.
    QRect CellRect(int col, int row) const;

    // What a cell shows, in one line: an owner that draws texts of its own gives them here.
    // Without it a cell shows its stored text.
    std::function<QString(int col, int row)> ShownText;
    QString CellShownText(int col, int row) const;
    // The cell of the current row that holds the focus for assistive technology, the one that
    // names the row best; the selection itself is always the whole row.
    // Left and Right move it from column to column, with the current row: the current cell.
    int FocusColumn() const { return focusCol_; }
    void SetFocusColumn(int col) { focusCol_ = col; }

    // Where the grid tells assistive technology of a change: QAccessible::updateAccessibility,
    // which passes it on only while a reader listens. Tests replace it to hear it.
    std::function<void(QAccessibleEvent *)> AccessibilityUpdate;

    // The painter of the cell being drawn; valid only while DrawCell is being handled.
    QPainter *Canvas() const { return canvas_; }

Q_SIGNALS:
    void DrawCell(int col, int row, const QRect &rect);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void DblClick();
    // A typed character; Esc and Enter arrive as characters 27 and 13.
    void KeyPress(QChar key);
    // The current cell was set, by the keys, the mouse or the program, moved or not: the window
    // that holds the grid keeps it in view.
    void CurrentCellSet();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    int ColLeft(int col) const;
    // Where a cell's text is kept: row by row.
    std::size_t CellIndex(int col, int row) const {
        return static_cast<std::size_t>(row) * colWidths_.size() + static_cast<std::size_t>(col);
    }
    int MaxTopRow() const;
    void UpdateScrollBar();
    void PaintCell(QPainter &painter, int col, int row, const QRect &rect);
    // The grid's own response to a press: a left press on a non-fixed cell selects its row.
    void SelectAtPress(QMouseEvent *event);
    // Tells assistive technology that the focus cell of the current row has the focus (when the
    // grid has it) and the selection.
    void NotifyCurrentCell(bool selectionMoved);

    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    int fixedCols_;
    int fixedRows_;
    std::vector<QString> cells_;
    int row_;
    int topRow_;
    int focusCol_ = 0;
    bool selecting_ = false;
    QPainter *canvas_ = nullptr;
};

} // namespace gearmod
