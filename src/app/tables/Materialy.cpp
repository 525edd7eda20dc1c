#include "app/tables/Materialy.h"

#include "app/look/ScreenPlace.h"
#include "app/look/WindowLook.h"
#include "app/tables/MaterialGrid.h"
#include "app/tables/MaterialTable.h"
#include "engine/Global.h"
#include "engine/NumberText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <iterator>
#include <string>

namespace gearmod {

namespace {

// What the table is, as its caption begins and as assistive technology names the grid.
constexpr char TableName[] = "Endurance numbers and material qualities";

constexpr QPoint WindowPlace{25, 15};
constexpr QSize WindowOuterSize{753, 463};
constexpr QRect Stringgrid1Place{3, 7, 738, 424};

constexpr int ColumnWidths[] = {30, 192, 50, 143, 48, 52, 48, 48, 48, 48};
constexpr int ColumnCount = static_cast<int>(std::size(ColumnWidths));
// The row number, the group, the label and the treatment stay in place when the table
// scrolls sideways.
constexpr int FixedColumns = 4;
constexpr int HeaderRowHeight = 62;
constexpr int DataRowHeight = 18;
// The columns whose values are kept as the grid's cell texts, because a picked row is read
// back from them: surface hardness, fatigue contact limit, fatigue bending limit.
constexpr int HardnessColumn = 7;
constexpr int ContactColumn = 8;
constexpr int BendingColumn = 9;
constexpr int FirstStoredColumn = HardnessColumn;
static_assert(BendingColumn == ColumnCount - 1, "the stored columns close the table");
// The column whose text names a row best, the material group: assistive technology puts the
// focus on its cell of the current row.
constexpr int NamingColumn = 1;
// The header's lines and their indices were placed for a sans whose lines are 13 pixels apart
// at this size; the substitute sans is a pixel tighter, which would lift each symbol away from
// its index. Multi-line texts therefore keep at least this line distance.
constexpr int DesignedLineHeight = 13;

// The indices of the header symbols are set in a smaller serif (8 points at 96 pixels per
// inch), the sigma in a larger one (10 points).
QFont IndexFont(int pixels) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    font.setPixelSize(pixels);
    return font;
}

// The grid's sans in the substitute face is wider than the one the table was laid out for, and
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

} // namespace

TMaterialova_tabulka::TMaterialova_tabulka(QWidget *parent)
    : LazyDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Materialova_tabulka"));
    setWindowTitle(QString::fromUtf8(TableName) +
                   QStringLiteral("    (ČSN 01 4686 part 5, tab.12)"));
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

    Stringgrid1 = new MaterialGrid(ColumnCount, 1 + MaterialCount, FixedColumns, 1, content);
    Stringgrid1->setObjectName(QStringLiteral("Stringgrid1"));
    Stringgrid1->setGeometry(Stringgrid1Place);
    connect(Stringgrid1, &MaterialGrid::DrawCell, this, &TMaterialova_tabulka::Stringgrid1DrawCell);
    connect(Stringgrid1, &MaterialGrid::MouseMove, this,
            &TMaterialova_tabulka::Stringgrid1MouseMove);
    connect(Stringgrid1, &MaterialGrid::MouseUp, this, &TMaterialova_tabulka::Stringgrid1MouseUp);
    connect(Stringgrid1, &MaterialGrid::DblClick, this, &TMaterialova_tabulka::Stringgrid1DblClick);
    connect(Stringgrid1, &MaterialGrid::KeyPress, this, &TMaterialova_tabulka::Stringgrid1KeyPress);
    connect(Stringgrid1, &MaterialGrid::CurrentCellSet, this,
            &TMaterialova_tabulka::ShowCurrentCell);
    Stringgrid1->ShownText = [this](int ACol, int ARow) { return ShownText(ACol, ARow); };
    Stringgrid1->SetFocusColumn(NamingColumn);
    Stringgrid1->setAccessibleName(QString::fromUtf8(TableName));
    Stringgrid1->setAccessibleDescription(
        QStringLiteral("Up, Down, Page Up, Page Down, Home and End select a material, Left and "
                       "Right move between its values; Enter or a double click takes over its "
                       "surface hardness and fatigue limits; Esc "
                       "closes the table."));
    FormCreate();
}

void TMaterialova_tabulka::FormCreate() {
    Stringgrid1->setFocus();
    for (int col = 0; col < ColumnCount; ++col) {
        Stringgrid1->SetColWidth(col, ColumnWidths[col]);
    }
    Stringgrid1->SetDefaultRowHeight(DataRowHeight);
    Stringgrid1->SetRowHeight(0, HeaderRowHeight);
    for (int row = 1; row <= MaterialCount; ++row) {
        for (int col = FirstStoredColumn; col < ColumnCount; ++col) {
            Stringgrid1->SetCell(col, row, MaterialText(col, row));
        }
    }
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
    const QRect cell = Stringgrid1->CellRect(Stringgrid1->FocusColumn(), Stringgrid1->Row());
    if (cell.isEmpty()) {
        return;
    }
    // The cell with its grid lines, or as much of it as the window shows.
    const QPoint centre = Stringgrid1->viewport()->mapTo(scrollArea_->widget(), cell.center());
    scrollArea_->ensureVisible(centre.x(), centre.y(), cell.width() / 2 + 1, cell.height() / 2 + 1);
}

void TMaterialova_tabulka::DrawCellText(int X, int Y, const QString &Text) {
    QPainter &canvas = *canvas_;
    const QRect area(QPoint(X, Y), cellRect_.bottomRight());
    if (area.isEmpty()) {
        return;
    }
    canvas.save();
    canvas.setClipRect(area, Qt::IntersectClip);
    const QFont font = canvas.font();
    const QFontMetrics metrics(font);
    const QFontMetricsF exact(font);
    // A line ends left of the cell's last pixel, where a fixed cell has its dark edge.
    const int room = cellRect_.right() - X;
    int y = Y;
    for (const QString &paragraph : Text.split(QChar(13))) {
        for (const QString &line : WrapWords(paragraph, metrics, area.width())) {
            // A line set smaller or narrower keeps the baseline of the font it stands in for.
            const bool fits = exact.horizontalAdvance(line) <= room;
            canvas.setFont(fits ? font : FittedFont(font, line, room));
            canvas.drawText(X, y + metrics.ascent(), line);
            y += std::max(metrics.height(), DesignedLineHeight);
        }
    }
    canvas.restore();
}

void TMaterialova_tabulka::Stringgrid1DrawCell(int ACol, int ARow, const QRect &Rect) {
    QPainter &canvas = *Stringgrid1->Canvas();
    canvas_ = &canvas;
    cellRect_ = Rect;
    const int left = Rect.left();
    const int top = Rect.top();

    if (ARow >= 1 && ACol >= FirstStoredColumn) {
        // The grid has drawn the stored value at its own margin; it belongs at the value's
        // column place, so the cell is cleared and the value drawn once more there.
        const QString text = Stringgrid1->Cell(ACol, ARow);
        canvas.fillRect(Rect, canvas.brush());
        canvas.drawText(left + DataTextDx(ACol, text), top + 2 + canvas.fontMetrics().ascent(),
                        text);
    }

    if (ARow == 0) {
        const HeaderCell &header = HeaderCells[static_cast<std::size_t>(ACol)];
        const int x = ACol < FixedColumns ? header.X : left + header.X;
        DrawCellText(x, top + header.Dy, QString::fromUtf8(header.Text));
        const QFont gridFont = canvas.font();
        for (const HeaderIndex &index : header.Indices) {
            if (index.Text == nullptr) {
                break;
            }
            canvas.setFont(IndexFont(index.Sigma ? 13 : 11));
            DrawCellText(left + index.Dx, top + index.Dy, QString::fromUtf8(index.Text));
        }
        canvas.setFont(gridFont);
    } else if (ACol == 0) {
        const std::string number = FormatInteger(ARow);
        DrawCellText(2, top + 2, QStringLiteral("  ") + QString::fromStdString(number));
    } else if (ACol < FixedColumns) {
        const QString text = MaterialText(ACol, ARow);
        DrawCellText(FixedColumnTextX(ACol, text), top + 2, text);
    } else if (ACol < FirstStoredColumn) {
        const QString text = MaterialText(ACol, ARow);
        DrawCellText(left + DataTextDx(ACol, text), top + 2, text);
    }
    canvas_ = nullptr;
}

QString TMaterialova_tabulka::ShownText(int ACol, int ARow) const {
    if (ARow == 0) {
        return HeaderText(ACol);
    }
    if (ACol == 0) {
        return QString::fromStdString(FormatInteger(ARow));
    }
    if (ACol < FirstStoredColumn) {
        return MaterialText(ACol, ARow);
    }
    return Stringgrid1->Cell(ACol, ARow);
}

void TMaterialova_tabulka::Stringgrid1MouseMove(Qt::KeyboardModifiers, int X, int Y) {
    int col = -1;
    int row = -1;
    Stringgrid1->MouseToCell(X, Y, col, row);
    MouseRow = row;
}

void TMaterialova_tabulka::Stringgrid1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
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
        RowApplied(static_cast<uint16_t>(row), Stringgrid1->Cell(HardnessColumn, row),
                   Stringgrid1->Cell(ContactColumn, row), Stringgrid1->Cell(BendingColumn, row));
    if (finished) {
        accept();
    }
}

} // namespace gearmod
