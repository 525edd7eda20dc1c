#include "app/tables/Materialy.h"

#include "app/look/ScreenPlace.h"
#include "app/look/WindowLook.h"
#include "app/tables/MaterialGrid.h"
#include "app/tables/MaterialTable.h"

#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace gearmod {

namespace {

constexpr QPoint WindowPlace{25, 15};
constexpr QSize WindowOuterSize{753, 463};
constexpr QRect Stringgrid1Place{3, 7, 738, 424};

// The columns whose values a picked row gives: surface hardness, fatigue contact limit,
// fatigue bending limit.
constexpr int HardnessColumn = 7;
constexpr int ContactColumn = 8;
constexpr int BendingColumn = 9;

} // namespace

TMaterialova_tabulka::TMaterialova_tabulka(QWidget *parent)
    : LazyDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Materialova_tabulka"));
    // What the table is, as its caption begins and as assistive technology names the grid.
    setWindowTitle(tr("Endurance numbers and material qualities") +
                   tr("    (ČSN 01 4686 part 5, tab.12)"));
    UseButtonFace(this);
    setFont(SansFont(11));

    // A top-level window's position is that of its outer frame. Until the window system tells
    // the size of its frame, the outer size is taken for the client's (see showEvent).
    move(WindowPlace);
    resize(WindowOuterSize);
}

MaterialGrid *TMaterialova_tabulka::Grid() {
    EnsureContent();
    return Stringgrid1;
}

void TMaterialova_tabulka::BuildContent() {
    // The content keeps its designed size; a window made smaller scrolls it.
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("ScrollBox"));
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidgetResizable(true);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("Content"));
    content->setMinimumSize(Stringgrid1Place.right() + 1, Stringgrid1Place.bottom() + 1);
    scrollArea_->setWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);

    Stringgrid1 = new MaterialGrid(content);
    Stringgrid1->setObjectName(QStringLiteral("Stringgrid1"));
    Stringgrid1->setGeometry(Stringgrid1Place);
    connect(Stringgrid1, &MaterialGrid::MouseMove, this,
            &TMaterialova_tabulka::Stringgrid1MouseMove);
    connect(Stringgrid1, &MaterialGrid::MouseUp, this, &TMaterialova_tabulka::Stringgrid1MouseUp);
    connect(Stringgrid1, &MaterialGrid::DblClick, this, &TMaterialova_tabulka::Stringgrid1DblClick);
    connect(Stringgrid1, &MaterialGrid::KeyPress, this, &TMaterialova_tabulka::Stringgrid1KeyPress);
    connect(Stringgrid1, &MaterialGrid::CurrentCellSet, this,
            &TMaterialova_tabulka::ShowCurrentCell);
    Stringgrid1->setAccessibleName(tr("Endurance numbers and material qualities"));
    Stringgrid1->setAccessibleDescription(
        tr("Up, Down, Page Up, Page Down, Home and End select a material, Left and "
           "Right move between its values; Enter or a double click takes over its "
           "surface hardness and fatigue limits; Esc "
           "closes the table."));
    FormCreate();
}

void TMaterialova_tabulka::FormCreate() {
    // The grid's columns, rows and texts are the table's own (MaterialGrid, MaterialModel).
    Stringgrid1->setFocus();
}

void TMaterialova_tabulka::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!placed_ && windowHandle() != nullptr) {
        placed_ = true;
        const QMargins frame = windowHandle()->frameMargins();
        // On a screen smaller than the table the window takes the available area and scrolls.
        resize(FittingClientSize(WindowOuterSize - FrameSize(frame), frame,
                                 AvailableAreaAt(WindowPlace)));
        OpenInside(this, WindowPlace);
    }
    Stringgrid1->setFocus();
    ShowCurrentCell();
}

void TMaterialova_tabulka::ShowCurrentCell() {
    const int row = Stringgrid1->Row();
    const QRect cell = Stringgrid1->CellRect(Stringgrid1->FocusColumn(), row);
    if (cell.isEmpty()) {
        return;
    }
    // The cell with its grid lines, or as much of it as the window shows.
    const QPoint centre = Stringgrid1->CellArea(row)->mapTo(scrollArea_->widget(), cell.center());
    scrollArea_->ensureVisible(centre.x(), centre.y(), cell.width() / 2 + 1, cell.height() / 2 + 1);
}

void TMaterialova_tabulka::Stringgrid1MouseMove(int ARow) {
    MouseRow = ARow;
}

void TMaterialova_tabulka::Stringgrid1MouseUp() {
    // The header row and the places without a cell cannot be applied; they stand for the
    // first material.
    if (MouseRow < 1) {
        MouseRow = 1;
    }
    Stringgrid1->SetRow(MouseRow);
}

void TMaterialova_tabulka::Stringgrid1DblClick() {
    if (MouseRow < 1) {
        MouseRow = 1;
    }
    Stringgrid1->SetRow(MouseRow);
    ApplyMaterialRow();
}

void TMaterialova_tabulka::Stringgrid1KeyPress(QChar Key) {
    if (Key == QChar(27)) {
        reject();
    } else if (Key == QChar(13)) {
        ApplyMaterialRow();
    }
}

void TMaterialova_tabulka::ApplyMaterialRow() {
    const int row = Stringgrid1->Row();
    // The main window takes over the row's surface hardness and fatigue limits. A failed pass
    // has been reported; the table then stays open, as after any interrupted action.
    const bool finished =
        !RowApplied ||
        RowApplied(static_cast<uint16_t>(row), MaterialText(HardnessColumn, row),
                   MaterialText(ContactColumn, row), MaterialText(BendingColumn, row));
    if (finished) {
        accept();
    }
}

} // namespace gearmod
