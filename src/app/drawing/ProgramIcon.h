#pragma once

#include <QIcon>

namespace gearmod {

// The program's icon for its windows, from the PNGs made at build time (tools/pictures), those
// up to 32 pixels drawn by hand for their size. A PNG is read only when a size of it is asked
// for: on X11 the window takes every size, elsewhere none is read at start-up.
QIcon ProgramIcon();

} // namespace gearmod
