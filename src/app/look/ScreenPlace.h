#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace gearmod {

// Where the windows open on a screen that may be smaller than they are (a small screen, or a
// large scale factor): inside the screen's available area, at their designed place where they
// fit there, moved in where they do not.

// The place of a window's frame in an area: the designed frame where it lies inside the area,
// else moved in on each side just far enough; a frame larger than the area on a side starts at
// the area's left or top edge, so that its title bar stays on the screen.
QPoint PlaceInside(const QRect &frame, const QRect &area);

// The available area of the screen that holds a point, or of the primary screen where none does.
QRect AvailableAreaAt(QPoint point);

// The frame margins of a window as the window system gives them; where it has not framed the
// window yet, those of the window it belongs to, as the best guess.
QMargins FrameMarginsOf(const QWidget *window);

// The width and height that a window's frame adds to its client area; margins that no frame can
// have (below zero, or wider than any screen) count as no frame.
QSize FrameSize(const QMargins &frame);

// The largest client size up to `client` whose frame fits into the area.
QSize FittingClientSize(QSize client, const QMargins &frame, const QRect &area);

// Moves a window whose frame is to stand at `designed` to its place inside the available area of
// the screen there, for its present size.
void OpenInside(QWidget *window, QPoint designed);

} // namespace gearmod
