#pragma once

#include "engine/Wording.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace gearmod {

// The standard normal modules of ČSN 01 4608 in mm, in two ranks: rank 1 holds the preferred
// modules, rank 2 the second choice. The designer takes the standard module at or above the
// estimated one; the module table window lays out these same values.

// One standard module: its value and its text in the standard's own notation, with a decimal
// comma ("0,05", "1,125").
struct NormalModule {
    double Value;
    std::string_view Text;
};

// clang-format off
inline constexpr std::array<NormalModule, 34> ModulesRank1{{
    {0.05, "0,05"}, {0.06, "0,06"}, {0.08, "0,08"}, {0.1, "0,1"},   {0.12, "0,12"},
    {0.15, "0,15"}, {0.2, "0,2"},   {0.25, "0,25"}, {0.3, "0,3"},   {0.4, "0,4"},
    {0.5, "0,5"},   {0.6, "0,6"},   {0.8, "0,8"},   {1, "1"},       {1.25, "1,25"},
    {1.5, "1,5"},   {2, "2"},       {2.5, "2,5"},   {3, "3"},       {4, "4"},
    {5, "5"},       {6, "6"},       {8, "8"},       {10, "10"},     {12, "12"},
    {16, "16"},     {20, "20"},     {25, "25"},     {32, "32"},     {40, "40"},
    {50, "50"},     {60, "60"},     {80, "80"},     {100, "100"},
}};
inline constexpr std::array<NormalModule, 33> ModulesRank2{{
    {0.055, "0,055"}, {0.07, "0,07"},   {0.09, "0,09"},   {0.11, "0,11"}, {0.14, "0,14"},
    {0.18, "0,18"},   {0.22, "0,22"},   {0.28, "0,28"},   {0.35, "0,35"}, {0.45, "0,45"},
    {0.55, "0,55"},   {0.7, "0,7"},     {0.9, "0,9"},     {1.125, "1,125"}, {1.375, "1,375"},
    {1.75, "1,75"},   {2.25, "2,25"},   {2.75, "2,75"},   {3.5, "3,5"},   {4.5, "4,5"},
    {5.5, "5,5"},     {7, "7"},         {9, "9"},         {11, "11"},     {14, "14"},
    {18, "18"},       {22, "22"},       {28, "28"},       {36, "36"},     {45, "45"},
    {55, "55"},       {70, "70"},       {90, "90"},
}};
// clang-format on

// The ranks in their order: ModuleRanks[0] is rank 1, ModuleRanks[1] rank 2; each ascending.
inline constexpr std::array<std::span<const NormalModule>, 2> ModuleRanks{ModulesRank1,
                                                                          ModulesRank2};

// For each rank (index 0 rank 1, index 1 rank 2) the smallest standard module that is at least
// `module`, or nullptr where the module lies above the largest of that rank.
std::array<const NormalModule *, 2> StandardModulesAtLeast(double module);

// The hint on a shown module, for the text a result label shows: "Standard normal module at
// least 6.730 mm: 8 (rank 1), 7 (rank 2)", with "none (rank 2 ends at 90)" above the largest
// module of a rank. The modules are written with a point, in their shortest form. A text that
// is not a finite number gives an empty hint. Marked under the context "StandardModules".
Wording StandardModuleHintOfText(std::string_view shown);

} // namespace gearmod
