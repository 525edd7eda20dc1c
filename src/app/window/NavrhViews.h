#pragma once

#include <array>

namespace gearmod {

// The four views of the main window: which panels, labels and pictures each shows, which of
// the fields z2 and beta it enables and writes anew, and the glyph and unit of the load row.
// A view is applied by TForm1::ShowView; the window starts in the cylindrical view.

enum class View { Cylindrical, BevelAtBackCone, BevelAtMidst, Rack };
inline constexpr std::size_t ViewCount = 4;

// A control that some views show and others hide, and in which views it is shown (in the
// order of View).
struct ShownIn {
    const char *Control;
    std::array<bool, ViewCount> Shown;
};

// clang-format off
//                                          cylindrical  back cone  midst  rack
inline constexpr std::array<ShownIn, 19> ViewControls{{
    {"Panel1",  {false, true,  true,  false}}, // the virtual gear
    {"Panel4",  {false, false, false, true }}, // the load input
    {"Label22", {false, true,  true,  false}}, // the subscript m of beta
    {"Label46", {false, true,  false, false}}, // the value of psi_L
    {"Image1",  {true,  false, false, true }},
    {"Image2",  {true,  false, false, true }},
    {"Image3",  {false, true,  false, false}},
    {"Image4",  {false, true,  false, false}},
    {"Image5",  {false, false, true,  false}},
    {"Image6",  {false, false, true,  false}},
    {"Image7",  {true,  false, false, true }},
    {"Image8",  {true,  false, false, true }},
    {"Image9",  {false, true,  false, false}},
    {"Image10", {false, true,  false, false}},
    {"Image11", {false, false, true,  false}},
    {"Image12", {false, false, true,  false}},
    {"Image13", {true,  false, false, false}}, // the cylindrical sketch
    {"Image14", {false, true,  true,  false}}, // the bevel sketch
    {"Image15", {false, false, false, true }}, // the rack sketch
}};
// clang-format on

// A field whose state a view sets: enabled or not, and whether entering the view writes anew
// the value that the gearing type gives it (the wheel's teeth, a bevel pair's helix angle).
struct FieldInView {
    int Field; // field n, Edit<n>
    std::array<bool, ViewCount> Enabled;
    std::array<bool, ViewCount> Rewritten;
};

// clang-format off
//  field  enabled, in the order of View       written anew on entering the view
inline constexpr std::array<FieldInView, 2> ViewFields{{
    {2,    {true,  true,  true,  false},       {true,  true,  false, true }}, // z2: 40, oo for a rack
    {3,    {true,  false, false, true },       {false, true,  false, false}}, // beta: 0 for bevel gears
}};
// clang-format on

// The glyph and unit of the load row: T1 [N·m] for the pinion's torque, which every view
// starts with, and F2 [N] for the force in the rack.
struct LoadCaption {
    const char *Symbol;
    const char *Index;
    const char *Unit;
};
// The labels that show them.
inline constexpr LoadCaption LoadCaptionLabels{"Label23", "Label24", "Label42"};
inline constexpr LoadCaption TorqueCaption{"T", "1", "[N·m]"};
inline constexpr LoadCaption ForceCaption{"F", "2", "[N]"};

} // namespace gearmod
