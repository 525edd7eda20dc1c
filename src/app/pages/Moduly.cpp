#include "app/pages/Moduly.h"

#include "app/pages/StaticPage.h"
#include "engine/StandardModules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace gearmod {

namespace {

// Each rank's series stands in consecutive groups of ten, one group under each column pair:
// Rank 1 on the odd rows (1, 3, ..), Rank 2 on the even rows, so that a pair's column of one
// rank holds "--" where the other rank's row is. The fourth pair holds what is left of each
// series, 4 modules of Rank 1 and 3 of Rank 2.
constexpr std::size_t ModulesPerColumn = 10;
constexpr std::size_t ColumnPairs = 4;
constexpr std::size_t BodyRows = ModuleRanks.size() * ModulesPerColumn;
static_assert(ModulesRank1.size() <= ColumnPairs * ModulesPerColumn &&
              ModulesRank2.size() <= ColumnPairs * ModulesPerColumn);

const char *const Caption =
    QT_TRANSLATE_NOOP("gearmod::TTabulka_modulu", "Table of normal modules [mm] by ČSN 01 4608");
// The heading names the two ranks over each column pair, with blanks between the heads.
const std::array<const char *, 2> RankHeads{
    QT_TRANSLATE_NOOP("gearmod::TTabulka_modulu", "Rank 1"),
    QT_TRANSLATE_NOOP("gearmod::TTabulka_modulu", "Rank 2")};
constexpr int BlanksInPair = 4;
constexpr int BlanksBetweenPairs = 6;
constexpr QPoint HeadingPlace{15, 14};
constexpr int FirstRowY = 37;
constexpr int RowPitch = 15;

struct FrameSpec {
    QRect rect;
    int lineWidth;
};
// The heading band and the body share the line between them; the two thin frames over the
// full height mark off the second and the fourth column pair.
constexpr std::array<FrameSpec, 4> Frames{{
    {QRect(9, 8, 394, 25), 2},
    {QRect(9, 31, 394, 312), 2},
    {QRect(105, 8, 105, 335), 1},
    {QRect(305, 8, 97, 335), 1},
}};

struct TextSpec {
    const char *text;
    QPoint place;
    bool goesOn = false; // the line goes on in the next one, and is read with it
};
// The legend fills the space below the fourth column pair, which ends after row 7; "choice"
// stands under the last word of the line above it.
constexpr std::array<TextSpec, 3> Legend{{
    {QT_TRANSLATE_NOOP("gearmod::TTabulka_modulu", "Rank 1 - preferred"), {311, 187}},
    //: Goes on in the next line of the legend, "choice".
    {QT_TRANSLATE_NOOP("gearmod::TTabulka_modulu", "Rank 2 - second"), {311, 211}, true},
    {QT_TRANSLATE_NOOP("gearmod::TTabulka_modulu", "choice"), {355, 225}},
}};

} // namespace

TTabulka_modulu::TTabulka_modulu(QWidget *parent)
    : StaticWindow(parent, QStringLiteral("Tabulka_modulu"), tr(Caption), QSize(412, 352),
                   QPoint(375, 26), Qt::Window | Qt::WindowMinimizeButtonHint) {}

// A reader reads the table as the two series side by side: a column of each rank, headed by
// the rank, its modules down it in their order; the blanks "--" of the other rank are not read.
// The legend follows.
void TTabulka_modulu::Compose(PageLayout &page) const {
    const int rows = static_cast<int>(std::max(ModulesRank1.size(), ModulesRank2.size()));
    page.BeginTable(tr(Caption), rows + 1, static_cast<int>(ModuleRanks.size()), false);
    // Each entry starts where its column's head starts in the heading's own text, so the
    // columns stand under their heads in whatever face the heading is drawn.
    const std::array<QString, 2> rankHeads{tr(RankHeads[0]), tr(RankHeads[1])};
    QString headingText;
    std::array<int, 2 * ColumnPairs> headAt{};
    for (std::size_t column = 0; column < headAt.size(); ++column) {
        if (column > 0) {
            headingText +=
                QString(column % 2 == 0 ? BlanksBetweenPairs : BlanksInPair, QLatin1Char(' '));
        }
        headAt[column] = static_cast<int>(headingText.size());
        headingText += rankHeads[column % 2];
    }
    const PageRun heading = page.Text(headingText, HeadingPlace.x(), HeadingPlace.y());
    std::array<int, 2 * ColumnPairs> columnX{};
    for (std::size_t column = 0; column < columnX.size(); ++column) {
        columnX[column] = static_cast<int>(std::lround(heading.X(headAt[column])));
    }
    for (std::size_t rank = 0; rank < ModuleRanks.size(); ++rank) {
        page.ReadInCell(0, static_cast<int>(rank), heading, headAt[rank],
                        static_cast<int>(rankHeads[rank].size()));
    }
    // The numbers keep their decimal comma: they are the standard's own notation.
    const QString dash = QStringLiteral("--");
    for (std::size_t row = 0; row < BodyRows; ++row) {
        const int y = FirstRowY + static_cast<int>(row) * RowPitch;
        const std::size_t rank = row % ModuleRanks.size();
        const std::span<const NormalModule> modules = ModuleRanks[rank];
        for (std::size_t pair = 0; pair < ColumnPairs; ++pair) {
            const std::size_t index = pair * ModulesPerColumn + row / ModuleRanks.size();
            if (index >= modules.size()) {
                continue;
            }
            const QString value = QString::fromLatin1(
                modules[index].Text.data(), static_cast<qsizetype>(modules[index].Text.size()));
            const PageRun rank1 = page.Text(rank == 0 ? value : dash, columnX[2 * pair], y);
            const PageRun rank2 = page.Text(rank == 0 ? dash : value, columnX[2 * pair + 1], y);
            page.ReadInCell(static_cast<int>(index) + 1, static_cast<int>(rank),
                            rank == 0 ? rank1 : rank2, 0, static_cast<int>(value.size()));
        }
    }
    page.EndTable();
    for (const TextSpec &entry : Legend) {
        if (entry.goesOn) {
            page.BeginLine();
        }
        page.Text(tr(entry.text), entry.place.x(), entry.place.y());
        if (!entry.goesOn) {
            page.EndLine();
        }
    }
    for (const FrameSpec &frame : Frames) {
        page.Frame(frame.rect, frame.lineWidth);
    }
}

void TTabulka_modulu::BuildContent() {
    StaticWindow::BuildContent();
    pageMade_ = true;
    ShowMarks();
}

void TTabulka_modulu::MarkCandidates(const std::array<const NormalModule *, 2> &candidates) {
    candidates_ = candidates;
    // A page not made yet takes the marks when it is made, on the window's first show.
    if (pageMade_) {
        ShowMarks();
    }
}

// A candidate stands in its rank's column, in the row after the heading that its place in the
// series gives it (as Compose reads the table).
void TTabulka_modulu::ShowMarks() {
    QList<StaticPage::MarkedCell> marks;
    for (std::size_t rank = 0; rank < candidates_.size(); ++rank) {
        const std::span<const NormalModule> modules = ModuleRanks.at(rank);
        const auto at = std::find_if(modules.begin(), modules.end(), [this, rank](const auto &m) {
            return &m == candidates_.at(rank);
        });
        if (at == modules.end()) {
            continue;
        }
        marks.append({.table = 0,
                      .row = static_cast<int>(at - modules.begin()) + 1,
                      .column = static_cast<int>(rank),
                      //: Heard after a module of the table that the estimate proposes.
                      .word = tr("candidate")});
    }
    Page()->SetMarks(marks);
}

} // namespace gearmod
