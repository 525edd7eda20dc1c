#pragma once

#include "app/look/LazyDialog.h"

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QPainter;

namespace gearmod {

class SvgPicture;

// A place of the scheme drawing that picks a scheme number: the rectangle, in pixels of the
// drawing with its origin at the top-left corner, holds both bounds on each side.
struct SchemeHotArea {
    int32_t Left;
    int32_t Top;
    int32_t Right;
    int32_t Bottom;
    int32_t Scheme;
};

// The nine places of the drawing, each a gear pair with its number. Two pairs of rectangles
// overlap (entries 3 and 6, entries 4 and 9); the earlier entry wins there, which gives the
// pinion in the middle of the upper-middle gearbox to scheme 3.
// clang-format off
inline constexpr std::array<SchemeHotArea, 9> SchemeHotAreas{{
    { 10, 200,  83, 270, 1},
    { 10, 280,  83, 354, 2},
    { 62,  75, 130, 146, 3},
    {175,  75, 260, 146, 3},
    {294, 220, 370, 318, 4},
    {  8,  18,  63, 114, 5},
    {228, 238, 292, 328, 5},
    {290,  40, 368, 163, 6},
    {190,  10, 268, 110, 7},
}};
// clang-format on

// The entry number (1..9) of the first hot area that holds the drawing point (X, Y), or 0 when
// the point lies in none of them.
int32_t SchemeHitTest(int32_t X, int32_t Y);

// What a hot area shows, for readers who do not see the drawing: its scheme number and its
// gear pair ("Scheme 6: a single-stage gearbox ...").
QString SchemeAreaName(int32_t area);

// The paint box beneath the drawing. Assistive technology reads it as the list of the hot
// areas, the framed one selected; the picker tells a reader of the frame's moves as the focus
// moving to the area's item.
class SchemeBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    std::function<void(QPainter &)> OnPaint;
    // The framed area (1..9, or 0), and what picks an area.
    std::function<int32_t()> Framed;
    std::function<void(int32_t area)> Pick;
    // Where a drawing point of the picture lies on the screen.
    std::function<QPoint(QPoint)> DrawingToGlobal;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The transmission scheme picker: a drawing of gear arrangements on which a click sets the
// scheme number of the design, recalculates and closes the window. The hovered gear pair is
// framed in red by a paint box that shows through the white of the drawing. The window exists
// from the start; the paint box, the drawing and the bitmap are made when it is first shown, or
// when the drawing is first asked for.
//
// For the keyboard and screen readers the picker also takes keys: the arrow keys and Tab move
// the frame from area to area in the order of the table (by scheme number), Enter or Space
// picks the framed area as a click does (and beeps when none is framed), the digits 1 to 7 pick
// that scheme; Esc closes the window.
class TPudorysne_schema : public LazyDialog {
    Q_OBJECT
public:
    explicit TPudorysne_schema(QWidget *parent = nullptr);

    // The scheme drawing, made with the window's content on first need.
    SvgPicture *Picture();

Q_SIGNALS:
    // The scheme number of a pick. The main window takes it on when the program starts.
    void SchemePicked(int32_t scheme);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent *event) override;

private:
    friend struct SchemePickerSeam;

    void FormCreate();
    void FormKeyPress(QChar Key);
    void Image1MouseMove(int32_t X, int32_t Y);
    // A release of any mouse button picks; the button and the shift state do not matter.
    void Image1MouseUp(int32_t X, int32_t Y);
    void PaintBox1Paint(QPainter &Canvas);
    // The pick of a hot area (1..9), by the mouse or the keys; outside every area a beep.
    void PickArea(int32_t area);
    // Moves the frame by the keys to the next area (step 1) or the one before (step -1), round
    // the table, and tells a reader.
    void MoveFrame(int32_t step);
    // Makes the paint box, the drawing above it and the bitmap, once.
    void BuildContent() override;

    // The hot area under the mouse (1..9), or 0. It is kept while the window is hidden, so that
    // the next opening shows the last frame until the mouse moves over the drawing again.
    int32_t HoverArea = 0;
    // Every repaint of the paint box is composed here first and then copied in one step. It is
    // made with the paint box, before anything can be painted.
    QPixmap OffscreenBitmap;
    // The warning sound of a release outside every hot area.
    std::function<void()> WarningBeep;

    SchemeBox *PaintBox1 = nullptr;
    SvgPicture *Image1 = nullptr;
    bool placed_ = false;
};

} // namespace gearmod
