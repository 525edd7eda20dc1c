#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <string>

class QLabel;
class QWidget;

namespace gearmod {

// What the look of every window of the program shares: its letters, its background and the
// colours that must stand out on it.

// The program's sans face at a pixel size (Liberation Sans, or DejaVu Sans where it is missing).
QFont SansFont(int pixelSize, bool bold = false);

// Gives a window the button-face colour of its palette as its background, as every window of the
// program has, and keeps it so when the desktop's palette changes. The texts and drawings on it
// take the palette's text colour, as the window's own controls do.
void UseButtonFace(QWidget *window);

// The relative luminance of a colour as the Web Content Accessibility Guidelines define it: 0
// for black, 1 for white.
double RelativeLuminance(const QColor &colour);
// The contrast ratio of two colours (1 to 21) by the same guidelines. Text reads well from 4.5,
// large letters and drawings from 3.
double ContrastRatio(const QColor &a, const QColor &b);

// The red of a warning on a background. On a light face pure red, as the warning was designed,
// darkened only where it would stand out by less than 3:1. On a face darker than pure red, which
// is a dark colour itself, it is lightened until it reads as well as text, by 4.5:1 (pure red
// does so on black), or at least by 3:1; on a middle grey that no light red stands out on, it is
// darkened to 3:1.
QColor WarningRed(const QColor &background);
// The red of a warning that is read, a value: a red that stands out on the background as text
// does (by a little more than 4.5:1, for the smoothed edges of its letters), darker than pure
// red on a light face and lighter on a dark one; on a middle grey that no red stands out on by
// as much, the red that stands out most.
QColor WarningTextRed(const QColor &background);

// A colour on the way from `from` to `to`: `part` of 255 of the way.
QColor Blended(const QColor &from, const QColor &to, int part);

// The edge of a control on a face: the colour nearest the face on the way to its text colour
// that stands out on the face by `ratio`, or the text colour where none does.
QColor BoundaryColour(const QColor &face, const QColor &text, double ratio);

// The focus indicator on a face: the style's own colour where it stands out on the face by
// `ratio`, else the colour nearest to it on the way to the text colour that does.
QColor FocusColour(const QColor &own, const QColor &face, const QColor &text, double ratio);

// The colours of a selected table row, on cells of `base`: its background and its text.
struct SelectionLook {
    QColor background;
    QColor text;
};
// The highlight and its text where the text reads on it (by 5.5:1, so that the small letters'
// smoothed strokes read by 4.5:1) and the row stands out on the
// cells (3:1); else the colour nearest to the highlight, on its way to black or to white, that
// does both with the highlight's text, or where none does (a dark face's light text), with the
// cells' background as its text. Where no colour does, the one that lets the highlight's text
// read.
SelectionLook SelectionColours(const QColor &highlight, const QColor &text, const QColor &base);

// A control's tooltip, which What's This (Shift+F1) shows too, so that it can be read from the
// keyboard.
void SetHint(QWidget *control, const QString &hint);
// A label's tooltip; a label that has none and gets none is left alone.
void ShowHint(QLabel *label, const QString &hint);

} // namespace gearmod
