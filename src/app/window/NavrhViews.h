#pragma once

namespace gearmod {

// The four views of the main window. Which controls each view shows, and which fields it
// enables and writes anew, are columns of the window's table (NavrhControls.h); a view is
// applied by TForm1::ShowView, and the window starts in the cylindrical view.

enum class View { Cylindrical, BevelAtBackCone, BevelAtMidst, Rack };

namespace controls {

// A set of views.
class Views {
public:
    constexpr Views() = default;
    constexpr bool Has(View view) const { return (bits_ & Bit(view)) != 0; }
    constexpr bool operator==(const Views &) const = default;

    template <typename... Of> friend constexpr Views In(Of... views);
    friend constexpr Views AllViews();

private:
    static constexpr unsigned Bit(View view) { return 1U << static_cast<unsigned>(view); }
    unsigned bits_ = 0;
};

// The views given.
template <typename... Of> constexpr Views In(Of... views) {
    Views set;
    ((set.bits_ |= Views::Bit(views)), ...);
    return set;
}
// Every view.
constexpr Views AllViews() {
    return In(View::Cylindrical, View::BevelAtBackCone, View::BevelAtMidst, View::Rack);
}
inline constexpr Views NoView{};
inline constexpr Views BevelViews = In(View::BevelAtBackCone, View::BevelAtMidst);

} // namespace controls

// The glyph and unit of the load row: T1 [N·m] for the pinion's torque, which every view
// starts with, and F2 [N] for the force in the rack. The labels that show them are the load
// field's letter, index and unit in the window's table.
struct LoadCaption {
    const char *Symbol;
    const char *Index;
    const char *Unit;
};
inline constexpr LoadCaption TorqueCaption{"T", "1", "[N·m]"};
inline constexpr LoadCaption ForceCaption{"F", "2", "[N]"};

} // namespace gearmod
