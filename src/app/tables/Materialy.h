#pragma once

#include "app/look/LazyDialog.h"

#include <QDialog>
#include <QRect>

#include <cstdint>
#include <functional>

class QPainter;
class QScrollArea;

namespace gearmod {

class MaterialGrid;

// The table of pinion materials after ČSN 01 4686 part 5, table 12. The user picks a row with
// the mouse or the keyboard; applying it copies the row's surface hardness and fatigue limits
// into the design and into the main window's fields for them, recalculates and closes the
// window. The window is created once and only hidden when closed, so the grid keeps its
// current row and scroll position from one opening to the next. Its grid is made when the
// window is first shown, or when it is first asked for, whichever comes first.
class TMaterialova_tabulka : public LazyDialog {
    Q_OBJECT
public:
    explicit TMaterialova_tabulka(QWidget *parent = nullptr);

    // The grid of the materials, made with the window's content on first need.
    MaterialGrid *Grid();

    // Told the row being applied with its stored surface hardness, fatigue contact limit and
    // fatigue bending limit; answers whether the estimate finished. The main window takes it on
    // when the program starts.
    std::function<bool(uint16_t row, const QString &hardness, const QString &contact,
                       const QString &bending)>
        RowApplied;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Stringgrid1DrawCell(int ACol, int ARow, const QRect &Rect);
    void Stringgrid1MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void Stringgrid1MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Stringgrid1DblClick();
    void Stringgrid1KeyPress(QChar Key);
    // Applies the grid's current row (RowApplied) and closes once the estimate finished.
    void ApplyMaterialRow();
    // Scrolls the window's content so that the grid's current cell is in view.
    void ShowCurrentCell();
    // Makes the scroll box and the grid in it, once; the window itself exists from the start.
    void BuildContent() override;
    void FormCreate();
    // Draws a text from (X, Y) to the right and bottom edges of the cell being drawn, clipped
    // to them, breaking lines at carriage returns and before a word that would cross the right
    // edge, in the canvas's current font and pen. A line that would still reach the cell's last
    // pixel is set a little smaller or narrower, so that no letter is cut off.
    void DrawCellText(int X, int Y, const QString &Text);
    // The text of a cell as one line, as the grid shows it: the headers and the texts of
    // columns 0 to 6 drawn by Stringgrid1DrawCell, the stored texts of columns 7 to 9.
    QString ShownText(int ACol, int ARow) const;

    // The row of the cell under the pointer at its last move over the grid, -1 over no cell.
    int32_t MouseRow = 0;

    MaterialGrid *Stringgrid1 = nullptr;
    QScrollArea *scrollArea_ = nullptr;
    bool placed_ = false;
    // The cell being drawn, for DrawCellText.
    QPainter *canvas_ = nullptr;
    QRect cellRect_;
};

} // namespace gearmod
