/*
 * Finds the next standard module in each rank and words the result as a tooltip.
 * StandardModuleHintOfText parses the shown text back to a number, hands it to
 * StandardModulesAtLeast and joins both answers into one sentence. The lookup relies on strictly
 * ascending tables, which is checked at compile time.
 */
#include "engine/StandardModules.h"

#include "engine/NumberText.h"

#include <algorithm>
#include <cmath>

namespace gearmod {

namespace {

constexpr bool Ascending(std::span<const NormalModule> rank) {
    // Searches for a neighbouring pair that fails to rise, so a duplicated value is refused as
    // well.
    return std::adjacent_find(rank.begin(), rank.end(), [](const auto &a, const auto &b) {
               return a.Value >= b.Value;
           }) == rank.end();
}
static_assert(Ascending(ModulesRank1) && Ascending(ModulesRank2),
              "the lookup takes the first module of a rank that is large enough");

// A module as the main window writes numbers: with a decimal point.
void AppendWithPoint(std::string &text, std::string_view module) {
    // Only the part appended here is converted; the ", " already set between the ranks must stay a
    // comma.
    const std::size_t from = text.size();
    text += module;
    std::replace(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), ',', '.');
}

} // namespace

std::array<const NormalModule *, 2> StandardModulesAtLeast(double module) {
    std::array<const NormalModule *, 2> found{};
    for (std::size_t rank = 0; rank < ModuleRanks.size(); ++rank) {
        const std::span<const NormalModule> modules = ModuleRanks[rank];
        // Not a number is at least no module.
        const auto it = std::find_if(modules.begin(), modules.end(),
                                     [module](const NormalModule &m) { return m.Value >= module; });
        found[rank] = it == modules.end() ? nullptr : &*it;
    }
    return found;
}

std::string StandardModuleHintOfText(std::string_view shown) {
    double value = 0;
    if (ReadDecimal(shown, value) != 0 || !std::isfinite(value)) {
        return {};
    }
    // Reading "0.350" gives the same double as the table's 0.35, so a module shown exactly at a
    // standard value finds that one.
    const std::array<const NormalModule *, 2> modules = StandardModulesAtLeast(value);
    std::string hint = "Standard normal module at least ";
    // The successful read above guarantees a digit, so the search for a non-blank cannot come back
    // empty.
    hint += shown.substr(shown.find_first_not_of(' '));
    hint += " mm: ";
    for (std::size_t rank = 0; rank < modules.size(); ++rank) {
        const char number = static_cast<char>('1' + rank);
        if (rank > 0) {
            hint += ", ";
        }
        if (modules[rank] != nullptr) {
            AppendWithPoint(hint, modules[rank]->Text);
            hint += " (rank ";
            hint += number;
            hint += ')';
        } else {
            hint += "none (rank ";
            hint += number;
            hint += " ends at ";
            AppendWithPoint(hint, ModuleRanks[rank].back().Text);
            hint += ')';
        }
    }
    return hint;
}

} // namespace gearmod
