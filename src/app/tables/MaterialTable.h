#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QString>

#include <array>

namespace gearmod {

// The pinion materials of ČSN 01 4686 part 5, table 12, as the material window lists them, and
// where each of their texts stands in the window's grid.

inline constexpr int MaterialCount = 46;
inline constexpr int MaterialColumns = 10;
// The columns that stay in the button face, left of the values: the row number, the group, the
// label and the treatment.
inline constexpr int FixedMaterialColumns = 4;

// The widths of the columns and the heights of the header row and of a material's row, in
// pixels, each without the grid line right of or below it.
inline constexpr std::array<int, MaterialColumns> MaterialColumnWidths{30, 192, 50, 143, 48,
                                                                       52, 48,  48, 48,  48};
inline constexpr int MaterialHeaderHeight = 62;
inline constexpr int MaterialRowHeight = 18;
// The grid line right of and below every cell.
inline constexpr int MaterialGridLine = 1;

// The context under which the table's texts are translated: the window's.
inline constexpr char MaterialTableContext[] = "gearmod::TMaterialova_tabulka";

// One row of the table: the texts of grid columns 1 to 9, in UTF-8. A range is written as its
// lower bound, two middle dots and its upper bound.
struct MaterialEntry {
    const char *Group;
    const char *Label;
    const char *Treatment;
    const char *Rm;
    const char *Re;
    const char *JHV;
    const char *VHV;
    const char *SigmaHlim0;
    const char *SigmaFlim0;
};

extern const std::array<MaterialEntry, MaterialCount> Materials;

// The text of material row 1..46 in grid column 1..9, as the table has it (in English).
QString MaterialText(int column, int row);
// The text of material row 1..46 in grid column 0..9 as the window shows it, in the user's
// language: the row number (without the blanks in front that it is drawn with), the group, the
// label and the treatment translated, the values as they are.
QString ShownMaterialText(int column, int row);

// Where a data text of the fixed columns 1 to 3 begins, in grid client coordinates. The
// columns never scroll, so each text has its fixed place: the groups at one margin, the labels
// and treatments centred by eye after their length.
int FixedColumnTextX(int column, const QString &text);
// Where the shown text of a cell of the fixed columns 1 to 3 (row 1..46) begins, drawn in the
// given font: at the place of its English text; a translated treatment, whose length those
// places do not suit, centred in its column as the English ones are by eye.
int ShownTextX(int column, int row, const QFont &font);

// How far a data text of columns 4 to 9 begins from the cell's left edge. The numbers of a
// column line up on their last digit, so a four-digit value starts further left than the
// three-digit ones; a range fills the cell from its left.
int DataTextDx(int column, const QString &text);

// A small text of a header cell in the serif index font, or the Greek sigma in the larger one.
struct HeaderIndex {
    const char *Text;
    int Dx;
    int Dy;
    bool Sigma;
};

// One header cell: its lines joined by carriage returns (in English; the window shows them
// translated), their place (from the grid's left edge
// for the fixed columns 0 to 3, from the cell's left edge for columns 4 to 9; always from the
// cell's top) and the indices that complete the symbol on its last line.
struct HeaderCell {
    const char *Text;
    int X;
    int Dy;
    std::array<HeaderIndex, 3> Indices;
    // The header as one line, for reading out: the drawn lines' words, each index written after
    // its symbol, a superscript in superscript digits ("Rm", "Rp0,2", "σ⁰Hlim").
    const char *Reading;
};

extern const std::array<HeaderCell, 10> HeaderCells;

// The header of a column (0..9) as one line, for reading out, in the user's language.
QString HeaderText(int column);

// The materials as a table model: 46 rows of 10 columns, each cell's text as the window shows
// it, the columns' headers as HeaderText reads them, and the size of every row and column with
// its grid line (so that a view need not measure the texts for it). Read only.
class MaterialModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
};

} // namespace gearmod
