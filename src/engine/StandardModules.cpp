/*
 * Looks up, for a module in millimetres, the smallest sufficient standard module of each rank, and
 * words the outcome as a hint. The hint starts from a displayed text, which it parses and passes
 * to the lookup, so it agrees with the digits the user sees even where these are rounded. The
 * lookup hands out pointers to the table entries, with a null pointer for a rank that has none
 * large enough.
 */
#include "engine/StandardModules.h"

#include "engine/NumberText.h"
#include "engine/Translatable.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace gearmod {

namespace {

// Equal neighbours fail too, so the order is strict; a rank with fewer than two entries passes.
constexpr bool Ascending(std::span<const NormalModule> rank) {
    return std::adjacent_find(rank.begin(), rank.end(), [](const auto &a, const auto &b) {
               return a.Value >= b.Value;
           }) == rank.end();
}
static_assert(Ascending(ModulesRank1) && Ascending(ModulesRank2),
              "the lookup takes the first module of a rank that is large enough");

// A text of this unit with what fills its places.
Phrase Marked(const char *source, std::vector<std::string> args = {}) {
    return {.Context = "StandardModules", .Source = source, .Args = std::move(args)};
}

// A module as the main window writes numbers: with a decimal point.
std::string WithPoint(std::string_view module) {
    std::string text(module);
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

} // namespace

// A module that equals a standard one finds that one: 8 gives 8, while 7.158 gives 8 in rank 1 and
// 9 in rank 2. Infinity finds none in either rank.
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

// "7.158" becomes "Standard normal module at least 7.158 mm: 8 (rank 1), 9 (rank 2)", with leading
// blanks of the shown text dropped.
Wording StandardModuleHintOfText(std::string_view shown) {
    double value = 0;
    if (ReadDecimal(shown, value) != 0 || !std::isfinite(value)) {
        return {};
    }
    const std::array<const NormalModule *, 2> modules = StandardModulesAtLeast(value);
    Wording hint = Marked(GM_TEXT("StandardModules", "Standard normal module at least %1 mm"),
                          {std::string(shown.substr(shown.find_first_not_of(' ')))});
    hint += Plain(": ");
    for (std::size_t rank = 0; rank < modules.size(); ++rank) {
        std::string number(1, static_cast<char>('1' + rank));
        if (rank > 0) {
            hint += Plain(", ");
        }
        if (modules[rank] != nullptr) {
            hint += Marked(GM_TEXT("StandardModules", "%1 (rank %2)"),
                           {WithPoint(modules[rank]->Text), std::move(number)});
        } else {
            // The ranks ascend, so the last entry is the largest module the rank offers.
            hint += Marked(GM_TEXT("StandardModules", "none (rank %1 ends at %2)"),
                           {std::move(number), WithPoint(ModuleRanks[rank].back().Text)});
        }
    }
    return hint;
}

} // namespace gearmod
