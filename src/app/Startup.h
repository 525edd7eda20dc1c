#pragma once

namespace gearmod {

// Creates the program's seven windows, each once and hidden, in the program's order: the main
// window first (it becomes the application's main window), then the help windows, the scheme
// picker, the material table and the module table.
void CreateWindows();

// Destroys them again, in the reverse order (used by the program's end and by tests).
void DestroyWindows();

// Shows the main window. The window icon is set once the window has painted for the first time:
// the icon's pixels are read only then, so that they do not delay what the user sees first.
void ShowMainWindow();

} // namespace gearmod
