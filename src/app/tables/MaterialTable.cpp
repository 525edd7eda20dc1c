/*
 * Answers, from constant arrays, what a material cell says, in which language, and at which x its
 * text begins. MaterialText is the checked way into the array; ShownMaterialText puts the row
 * number and the translations on top of it, and the model hands that result to a view. The
 * functions for places work on the English text, which serves as the key both for the translation
 * and for the designed position, so a changed spelling has to be changed in the place and
 * translation lists as well. Rows count from 1 in the text functions and from 0 in the model,
 * which converts between the two. Nothing here keeps state between calls, so the functions can be
 * called in any order.
 */
#include "app/tables/MaterialTable.h"

#include "engine/NumberText.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QSize>

#include <algorithm>
#include <stdexcept>

namespace gearmod {

// Columns: material group, ČSN label, heat treatment, ultimate tensile stress R_m [MPa], yield
// point R_e or R_p0,2 [MPa], core hardness J_HV, surface hardness V_HV, fatigue contact limit
// sigma0_Hlim [MPa], fatigue bending limit sigma0_Flimb [MPa].
// clang-format off
const std::array<MaterialEntry, MaterialCount> Materials{{
    {"nodular cast iron", "42 2306", "no thermal treatment", "600", "370", "190··270", "190··270", "430", "315"}, // 1
    {"nodular cast iron", "42 2307", "no thermal treatment", "700", "420", "230··300", "230··300", "510", "325"}, // 2
    {"nodular cast iron", "42 2308", "through hardened", "800", "480", "250··350", "250··350", "550", "345"}, // 3
    {"cast carbon steel", "42 2650", "normalized", "500", "260", "150", "150", "420", "300"}, // 4
    {"cast carbon steel", "42 2660", "normalized", "590", "300", "180", "180", "480", "336"}, // 5
    {"cast alloy steel", "42 2719", "normalized", "700", "340", "210", "210", "540", "372"}, // 6
    {"cast alloy steel", "42 2719", "through hardened", "750", "400", "220", "220", "560", "384"}, // 7
    {"cast alloy steel", "42 2750", "normalized", "650", "380", "200", "200", "520", "360"}, // 8
    {"cast alloy steel", "42 2750", "through hardened", "800", "550", "245", "245", "610", "414"}, // 9
    {"cast alloy steel", "42 2767", "through hardened", "1150", "875", "360", "360", "840", "552"}, // 10
    {"structural steel", "11 500", "no thermal treatment", "490", "265", "150", "150", "370", "330"}, // 11
    {"structural steel", "11 523", "no thermal treatment", "510", "333", "155", "155", "380", "336"}, // 12
    {"structural steel", "11 600", "no thermal treatment", "588", "314", "175", "175", "420", "360"}, // 13
    {"structural steel", "11 700", "no thermal treatment", "686", "363", "205", "205", "480", "396"}, // 14
    {"structural carbon steel", "12 050", "normalized", "540", "325", "155", "155", "430", "356"}, // 15
    {"structural carbon steel", "12 050", "through hardened", "640", "390", "200", "200", "520", "410"}, // 16
    {"structural carbon steel", "12 061", "normalized", "660", "380", "200", "200", "520", "410"}, // 17
    {"structural carbon steel", "12 061", "through hardened", "740", "440", "235", "235", "590", "452"}, // 18
    {"structural alloy steel", "13 242", "through hardened", "932", "686", "290", "290", "700", "518"}, // 19
    {"structural alloy steel", "14 140", "through hardened", "883", "637", "285", "285", "690", "512"}, // 20
    {"structural alloy steel", "15 241", "through hardened", "980", "850", "300", "300", "720", "530"}, // 21
    {"structural alloy steel", "16 440", "through hardened", "932", "785", "290", "290", "700", "518"}, // 22
    {"structural alloy steel", "16 436", "through hardened", "1130", "980", "360", "360", "840", "602"}, // 23
    {"cast carbon steel", "42 2660", "surface hardened on flanks", "590", "300", "180", "600··675", "1140", "316"}, // 24
    {"cast alloy steel", "42 2719", "surface hardened on flanks", "700", "340", "210", "600··675", "1140", "352"}, // 25
    {"structural alloy steel", "12 051", "surface hardened on flanks", "640", "390", "200", "600··675", "1140", "390"}, // 26
    {"structural alloy steel", "14 140", "surface hardened on flanks", "785", "539", "250", "600··675", "1140", "450"}, // 27
    {"structural alloy steel", "15 241", "surface hardened on flanks", "980", "850", "315", "600··675", "1160", "528"}, // 28
    {"structural alloy steel", "15 241", "surface contour hardened", "980", "850", "315", "600··675", "1160", "705"}, // 29
    {"structural alloy steel", "16 343", "surface contour hardened", "965", "750", "300", "600··675", "1160", "705"}, // 30
    {"structural alloy steel", "16 343", "surface contour hardened", "965", "750", "300", "500··550", "1060", "655"}, // 31
    {"structural alloy steel", "NiCrMo80", "surface contour hardened", "800", "625", "250", "500··550", "1060", "555"}, // 32
    {"structural alloy steel", "13 242", "nitrided", "800", "620", "250", "550", "930", "580"}, // 33
    {"structural alloy steel", "15 230", "nitrided", "800", "600", "250", "800", "1180", "705"}, // 34
    {"structural alloy steel", "15 330", "nitrided", "800", "600", "250", "800", "1180", "705"}, // 35
    {"structural alloy steel", "16 343", "nitrided", "965", "750", "300", "750", "1180", "730"}, // 36
    {"structural alloy steel", "14 140", "nitrocarburized hardened", "1570", "1350", "485", "615··700", "1288", "740"}, // 37
    {"structural carburizing carbon steel", "12 010", "case hardened", "440", "275", "135", "650··720", "1210", "500"}, // 38
    {"structural carburizing carbon steel", "12 020", "case hardened", "495", "295", "150", "650··720", "1210", "500"}, // 39
    {"structural carburizing alloy steel", "14 220", "case hardened", "785", "588", "250", "650··720", "1270", "700"}, // 40
    {"structural carburizing alloy steel", "14 223", "case hardened", "880", "685", "285", "650··720", "1270", "700"}, // 41
    {"structural carburizing alloy steel", "16 220", "case hardened", "880", "635", "285", "650··720", "1270", "700"}, // 42
    {"structural carburizing alloy steel", "16 420", "case hardened", "932", "735", "300", "650··720", "1270", "700"}, // 43
    {"structural carburizing alloy steel", "16 526", "case hardened", "1130", "885", "360", "650··700", "1330", "740"}, // 44
    {"structural carbon steel", "12 061", "carbo-nitrided", "660", "380", "200", "350", "800", "650"}, // 45
    {"structural carbon steel", "12 061", "carbo-nitrided", "740", "440", "235", "350", "800", "650"}, // 46
}};
// clang-format on

QString MaterialText(int column, int row) {
    // Both numbers count from 1 here. Column 0 is refused too, because the row number is not
    // stored in an entry; ShownMaterialText makes it itself. The array accesses below are
    // unchecked and rely on this test.
    if (row < 1 || row > MaterialCount || column < 1 || column > 9) {
        throw std::out_of_range("material table cell");
    }
    // Material row 24 is element 23; the test above keeps the difference from going negative
    // before the cast.
    const MaterialEntry &m = Materials[static_cast<std::size_t>(row - 1)];
    // The order must stay that of grid columns 1 to 9, since the column number picks the text by
    // position. Column 7 of row 24, for example, takes element 6, the VHV text "600··675".
    const char *texts[] = {m.Group, m.Label, m.Treatment,  m.Rm,        m.Re,
                           m.JHV,   m.VHV,   m.SigmaHlim0, m.SigmaFlim0};
    // Decoding as UTF-8 turns the two bytes of a middle dot into one character, which IsRange
    // looks for and which the length tests count on.
    return QString::fromUtf8(texts[column - 1]);
}

namespace {

// The material groups, each once, for the translators; the table above has them in English.
[[maybe_unused]] constexpr const char *MaterialGroups[] = {
    QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "nodular cast iron"),
    QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "cast carbon steel"),
    QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "cast alloy steel"),
    QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "structural steel"),
    QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "structural carbon steel"),
    QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "structural alloy steel"),
    QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "structural carburizing carbon steel"),
    QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "structural carburizing alloy steel"),
};

// The one ČSN label that is a name and not a number.
[[maybe_unused]] constexpr const char *NamedLabel =
    QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "NiCrMo80");

// Looks the text up at run time; the QT_TRANSLATE_NOOP marks merely list texts for the
// translators. Qt returns the source text when it finds no translation, and ShownTextX uses that
// to tell whether a text was translated.
QString Translated(const char *text) {
    return QCoreApplication::translate(MaterialTableContext, text);
}

} // namespace

QString ShownMaterialText(int column, int row) {
    // Column 0 has to be answered before MaterialText is reached, which would throw for it.
    if (column == 0 && row >= 1 && row <= MaterialCount) {
        return QString::fromStdString(FormatInteger(row));
    }
    // The temporary byte array lives until the end of the full expression, so its pointer stays
    // valid during the lookup. Labels made of digits are not among the texts marked for
    // translation and normally come back unchanged.
    if (column >= 1 && column <= 3) {
        return Translated(MaterialText(column, row).toUtf8().constData());
    }
    // Values of columns 4 to 9 pass through as stored. Column 0 with a row outside 1 to 46 also
    // ends up here, as does any column outside 0 to 9, and MaterialText then throws.
    return MaterialText(column, row);
}

namespace {

// Pairs the English wording of a treatment, compared character for character, with the x where it
// begins, measured from the grid's left edge and not from the column's.
struct TreatmentPlace {
    const char *Text;
    int X;
};

// Each treatment is centred by eye in column 3, which begins at x = 275.
constexpr std::array<TreatmentPlace, 9> TreatmentPlaces{{
    {QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "no thermal treatment"), 297},
    {QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "through hardened"), 304},
    {QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "normalized"), 320},
    {QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "surface hardened on flanks"), 280},
    {QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "surface contour hardened"), 282},
    {QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "nitrided"), 326},
    {QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "nitrocarburized hardened"), 286},
    {QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "case hardened"), 310},
    {QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "carbo-nitrided"), 314},
}};

// One middle dot is enough to recognise a range, because single values consist of digits alone.
bool IsRange(const QString &text) {
    return text.contains(QChar(0x00B7));
}

} // namespace

// Expects the English text. A translated treatment would match no entry and end in the exception,
// which is why ShownTextX passes the table's own wording.
int FixedColumnTextX(int column, const QString &text) {
    switch (column) {
    // Column 1 begins at 30 + 1 = 31, so the groups stand 4 pixels in from its edge.
    case 1:
        return 35;
    case 2:
        // The labels are two groups of digits, "42 2306" or "11 500"; one is a name.
        if (text == QLatin1String("NiCrMo80")) {
            // Tested before the length, since its eight characters would otherwise get the place
            // of a short label. Column 2 begins at 31 + 192 + 1 = 224, so this widest label starts
            // one pixel in.
            return 225;
        }
        // "42 2306" has seven characters and begins at 228; "11 500" has six and begins two pixels
        // further right, which keeps both roughly centred.
        return text.size() == 7 ? 228 : 230;
    case 3:
        // A treatment added to the materials needs an entry in this list too; without one the
        // search runs out and the function throws.
        for (const TreatmentPlace &place : TreatmentPlaces) {
            if (text == QLatin1String(place.Text)) {
                return place.X;
            }
        }
        break;
    default:
        break;
    }
    // Reached for a column other than 1 to 3 and for a treatment without a place.
    throw std::invalid_argument("no place for a text of this column");
}

// Row and column are checked by the calls it makes: column 0 or a bad row throws in MaterialText,
// columns 4 to 9 throw in FixedColumnTextX.
int ShownTextX(int column, int row, const QFont &font) {
    const QString english = MaterialText(column, row);
    const QString shown = ShownMaterialText(column, row);
    constexpr int TreatmentColumn = 3;
    // Groups and labels keep their English place even when translated, as they start at a margin
    // or are short. A treatment equal to its English text has no differing translation, so its
    // designed place still fits.
    if (column != TreatmentColumn || shown == english) {
        return FixedColumnTextX(column, english);
    }
    int left = 0;
    // Adds up the columns to the left with their grid lines: 31 + 193 + 51 = 275 for column 3, the
    // origin that the designed places are measured from.
    for (int before = 0; before < column; ++before) {
        left += MaterialColumnWidths.at(static_cast<std::size_t>(before)) + MaterialGridLine;
    }
    const int width = MaterialColumnWidths.at(static_cast<std::size_t>(column));
    const qreal advance = QFontMetricsF(font).horizontalAdvance(shown);
    // At least a pixel in from the cell's light edge.
    return left + std::max(1, qRound((width - advance) / 2));
}

int DataTextDx(int column, const QString &text) {
    // The range test must come first: "190··270" has eight characters and would otherwise be
    // placed as a four-digit number.
    if (IsRange(text)) {
        return 2;
    }
    // In column 4 "1150" begins at 7 and "600" at 13, so one more digit moves the start 6 pixels
    // left; in the other columns the step is 5, from 15 to 10.
    if (text.size() >= 4) {
        return column == 4 ? 7 : 10;
    }
    return column == 4 ? 13 : 15;
}

// The index e of R_e stands a pixel higher than laid out (top + 33, not 34): in the substitute
// serif it would otherwise come down onto the R of R_p0,2 on the next line.
// clang-format off
const std::array<HeaderCell, 10> HeaderCells{{
    {QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", " No."), 2, 25, {},
     QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "No.")},
    {QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "Material"), 104, 25, {},
     QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "Material")},
    {QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "   Label\r    ČSN"), 227, 18, {},
     QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "Label ČSN")},
    {QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", " Method of thermal or\r     thermochemical\r           treatment"), 290, 11, {},
     QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "Method of thermal or thermochemical treatment")},
    {QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "Ultimate\r  tensile\r  stress\r   R"), 3, 4,
     {{{"m", 21, 48, false}}},
     QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "Ultimate tensile stress Rm")},
    {QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "   Yield  \r    point \r R      or \r    R"), 2, 4,
     {{{"e", 14, 33, false}, {"p0,2", 23, 47, false}}},
     QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "Yield point Re or Rp0,2")},
    {QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "   Core \rhardness\r       \r   J"), 2, 4,
     {{{"HV", 21, 48, false}}},
     QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "Core hardness JHV")},
    {QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", " Surface\rhardness\r    \r   V"), 2, 4,
     {{{"HV", 22, 48, false}}},
     QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "Surface hardness VHV")},
    {QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", " Fatigue\r contact\r     limit"), 2, 4,
     {{{"σ", 8, 42, true}, {"0", 18, 40, false}, {"Hlim", 18, 50, false}}},
     QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "Fatigue contact limit σ⁰Hlim")},
    {QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "Fatigue\rbending\r    limit"), 3, 4,
     {{{"σ", 8, 42, true}, {"0", 18, 40, false}, {"Flimb", 18, 50, false}}},
     QT_TRANSLATE_NOOP("gearmod::TMaterialova_tabulka", "Fatigue bending limit σ⁰Flimb")},
}};
// clang-format on

QString HeaderText(int column) {
    // Takes the one-line reading and not the drawn text with its carriage returns and padding
    // blanks. A column outside 0 to 9 makes at() throw; a negative one becomes a huge index in the
    // cast and throws as well.
    return Translated(HeaderCells.at(static_cast<std::size_t>(column)).Reading);
}

int MaterialModel::rowCount(const QModelIndex &parent) const {
    // A valid parent is a cell, and cells of a flat table have no children. Returning the full
    // count there would make the model look like an endless tree.
    return parent.isValid() ? 0 : MaterialCount;
}

int MaterialModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : MaterialColumns;
}

QVariant MaterialModel::data(const QModelIndex &index, int role) const {
    // Other roles get an empty value, which leaves font, colour and alignment to whoever draws the
    // cell. An index of another model is turned away because its row and column need not fit this
    // table.
    if (role != Qt::DisplayRole || !index.isValid() || index.model() != this) {
        return {};
    }
    // Model row 0 is material 1, as the header is not a row of the model. Columns need no shift:
    // model column 0 is the row number in both countings.
    return ShownMaterialText(index.column(), index.row() + 1);
}

QVariant MaterialModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // Rows have no header text; the vertical header is asked just for their height.
        if (role != Qt::SizeHintRole || section < 0 || section >= MaterialCount) {
            return {};
        }
        // 18 pixels of cell and 1 of grid line make a section 19 high. The width of 0 asks for no
        // room beside the rows.
        return QSize(0, MaterialRowHeight + MaterialGridLine);
    }
    // Guards the unchecked width lookup below and keeps HeaderText from throwing when a view asks
    // for a section that does not exist.
    if (section < 0 || section >= MaterialColumns) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return HeaderText(section);
    case Qt::SizeHintRole:
        // Column 0 becomes 30 + 1 = 31 wide and the header 62 + 1 = 63 high. The grid line belongs
        // to the section, so cell painting has to leave that last pixel to it.
        return QSize(MaterialColumnWidths[static_cast<std::size_t>(section)] + MaterialGridLine,
                     MaterialHeaderHeight + MaterialGridLine);
    default:
        return {};
    }
}

Qt::ItemFlags MaterialModel::flags(const QModelIndex &index) const {
    // Leaving out the editable flag is what makes the cells read only for a view.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace gearmod
