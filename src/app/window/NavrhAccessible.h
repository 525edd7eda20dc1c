#pragma once

namespace gearmod {

// What assistive technology reads of the main window's frame and its panels, in place of Qt's
// own interfaces: the window reads as a window (Qt names a plain top-level widget a filler),
// its panels as groups of controls (Qt names a frame a window frame, which a screen reader
// takes for a window of its own), and neither lists the labels that the window's table marks unread
// (the glyphs of the input rows, the symbols and units of the result rows) among its children.
// Installed once, when the window is made; safe to call again.
void UseMainWindowAccessibility();

} // namespace gearmod
