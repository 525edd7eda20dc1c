#pragma once

#include <QPalette>
#include <QProxyStyle>

#include <map>
#include <tuple>

namespace gearmod {

// The desktop's style with the edges that show where a control is, and which one has the focus,
// drawn so that they stand out on the window's face: the box of an input field, the edge of a
// button, the ring of a radio button, and the focus indicator. The desktop's style draws them
// in a shade of the face itself (Qt's Fusion a little darker than it), which under a dark
// theme, and even on the light face, stands out by less than 3:1; here they take a colour on the
// way from the face to its text colour that stands out by BoundaryContrast, and the focus the
// highlight, or where that is too close to the face, a colour towards the text that stands out
// by as much. Everything else the desktop's style draws as it does.
class ContrastStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The contrast of the edges with the face: above the 3:1 that the edges of controls need, so
    // that a curved edge, whose pixels are partly the face, still reaches 3:1.
    static constexpr double BoundaryContrast = 4.5;

    explicit ContrastStyle(QStyle *base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

    // The palette an edge is drawn with, for the palette of its control and whether the control
    // shows the focus. Every control is drawn with one of a few palettes, and finding the
    // colours is a search: each is found once, and kept while its palette is the same.
    const QPalette &Contrasting(const QPalette &palette, bool showsFocus) const;

private:
    mutable std::map<std::tuple<qint64, QPalette::ColorGroup, bool>, QPalette> contrasting_;
};

// Sets the contrast style over the application's style, once.
void UseContrastStyle();

} // namespace gearmod
