#pragma once

#include <QFont>

class QWidget;

namespace gearmod {

// What the look of every window of the program shares: its letters and its background.

// The program's sans face at a pixel size (Liberation Sans, or DejaVu Sans where it is missing).
QFont SansFont(int pixelSize, bool bold = false);

// Gives a window the system's button-face colour as its background, as every window of the
// program has.
void UseButtonFace(QWidget *window);

} // namespace gearmod
