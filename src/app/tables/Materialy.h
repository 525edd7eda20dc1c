#pragma once

#include "app/look/LazyDialog.h"

#include <QDialog>

#include <cstdint>
#include <functional>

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
    void Stringgrid1MouseMove(int ARow);
    void Stringgrid1MouseUp();
    void Stringgrid1DblClick();
    void Stringgrid1KeyPress(QChar Key);
    // Applies the grid's current row (RowApplied) and closes once the estimate finished.
    void ApplyMaterialRow();
    // Scrolls the window's content so that the grid's current cell is in view.
    void ShowCurrentCell();
    // Makes the scroll box and the grid in it, once; the window itself exists from the start.
    void BuildContent() override;
    void FormCreate();

    // The row of the cell under the pointer at its last move over the grid, -1 over no cell.
    int32_t MouseRow = 0;

    MaterialGrid *Stringgrid1 = nullptr;
    QScrollArea *scrollArea_ = nullptr;
    bool placed_ = false;
};

} // namespace gearmod
