#include "app/look/ContrastStyle.h"

#include "app/look/WindowLook.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QStyleOption>

#include <initializer_list>
#include <type_traits>

namespace gearmod {

namespace {

// Fusion draws the edges of its controls in the face made darker by this factor (in per cent,
// as QColor::darker takes it), and the focus in the highlight made darker by this one; the
// colours wanted are given to it as a face and a highlight that make them.
constexpr int OutlineDarker = 140;
constexpr int FocusDarker = 125;

bool IsFusion(const QStyle *style) {
    return style != nullptr &&
           style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

// The palette of an option with the edges and the focus in colours that stand out on the
// window's face of the palette; a colour of Fusion's own that does is kept. A control that
// shows the focus has it for its edge, and keeps the rest of Fusion's edge as it is. A disabled
// control keeps the desktop's faint edge: it is not one to be used.
QPalette MakeContrasting(const QPalette &palette, bool showsFocus) {
    QPalette contrasting = palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor face = palette.color(group, QPalette::Window);
        const QColor text = palette.color(group, QPalette::WindowText);
        constexpr double Wanted = ContrastStyle::BoundaryContrast;
        if (!showsFocus && ContrastRatio(face.darker(OutlineDarker), face) < Wanted) {
            const QColor edge = BoundaryColour(face, text, Wanted);
            contrasting.setColor(group, QPalette::Window, edge.lighter(OutlineDarker));
        }
        const QColor own = palette.color(group, QPalette::Highlight).darker(FocusDarker);
        if (ContrastRatio(own, face) < Wanted) {
            const QColor focus = FocusColour(own, face, text, Wanted);
            contrasting.setColor(group, QPalette::Highlight, focus.lighter(FocusDarker));
        }
    }
    return contrasting;
}

// Draws an element of the type of option given with the contrasting palette; false where the
// option is of another type. (A plain option stands only for an option of no subtype: a copy
// of the plain part of a subtype would claim to be the subtype.)
template <typename Option>
bool DrawAs(const ContrastStyle &style, QStyle::PrimitiveElement element,
            const QStyleOption *option, QPainter *painter, const QWidget *widget) {
    if constexpr (std::is_same_v<Option, QStyleOption>) {
        if (option->type != QStyleOption::SO_Default) {
            return false;
        }
    }
    const auto *typed = qstyleoption_cast<const Option *>(option);
    if (typed == nullptr) {
        return false;
    }
    // A field shows the focus whenever it has it; the other controls when it came by the keys.
    const bool field = element == QStyle::PE_FrameLineEdit || element == QStyle::PE_PanelLineEdit;
    const bool showsFocus = option->state.testFlag(QStyle::State_HasFocus) &&
                            (field || option->state.testFlag(QStyle::State_KeyboardFocusChange));
    Option contrasting(*typed);
    contrasting.palette = style.Contrasting(typed->palette, showsFocus);
    style.QProxyStyle::drawPrimitive(element, &contrasting, painter, widget);
    return true;
}

} // namespace

ContrastStyle::ContrastStyle(QStyle *base) : QProxyStyle(base) {}

const QPalette &ContrastStyle::Contrasting(const QPalette &palette, bool showsFocus) const {
    // A palette's key names its colours: equal keys, equal colours. The group it draws with (a
    // disabled control's, say) stands beside them, not in the key. A desktop that changes its
    // colours again and again would fill the store; it is emptied before it grows large.
    constexpr std::size_t MostKept = 64;
    const std::tuple key{palette.cacheKey(), palette.currentColorGroup(), showsFocus};
    if (const auto found = contrasting_.find(key); found != contrasting_.end()) {
        return found->second;
    }
    if (contrasting_.size() >= MostKept) {
        contrasting_.clear();
    }
    return contrasting_.emplace(key, MakeContrasting(palette, showsFocus)).first->second;
}

void ContrastStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                  QPainter *painter, const QWidget *widget) const {
    const bool edge = element == PE_IndicatorRadioButton || element == PE_IndicatorCheckBox ||
                      element == PE_FrameLineEdit || element == PE_PanelLineEdit ||
                      element == PE_PanelButtonCommand || element == PE_FrameFocusRect;
    if (edge && option != nullptr && IsFusion(baseStyle()) &&
        (DrawAs<QStyleOptionFrame>(*this, element, option, painter, widget) ||
         DrawAs<QStyleOptionButton>(*this, element, option, painter, widget) ||
         DrawAs<QStyleOptionFocusRect>(*this, element, option, painter, widget) ||
         DrawAs<QStyleOption>(*this, element, option, painter, widget))) {
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void UseContrastStyle() {
    if (qobject_cast<ContrastStyle *>(QApplication::style()) != nullptr) {
        return;
    }
    QApplication::setStyle(new ContrastStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace gearmod
