#include "app/look/WindowLook.h"

#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace gearmod {

namespace {

// Sets a window's background to the button face of each colour group of its palette; a palette
// that has it already is left as it is.
void ApplyButtonFace(QWidget *window) {
    QPalette face = window->palette();
    bool changed = false;
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor button = face.color(group, QPalette::Button);
        if (face.color(group, QPalette::Window) != button) {
            face.setColor(group, QPalette::Window, button);
            changed = true;
        }
    }
    if (changed) {
        window->setPalette(face);
    }
}

// The background set on a window stays when the application's palette changes, while the rest
// of the palette follows it; each change of the window's palette therefore sets the button face
// of the new palette again. (Setting it changes the palette once more, to one that has it.)
class ButtonFace : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::PaletteChange && watched->isWidgetType()) {
            ApplyButtonFace(static_cast<QWidget *>(watched));
        }
        return false;
    }
};

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

QFont SansFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void UseButtonFace(QWidget *window) {
    ApplyButtonFace(window);
    window->installEventFilter(new ButtonFace(window));
}

double RelativeLuminance(const QColor &colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

double ContrastRatio(const QColor &a, const QColor &b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor WarningRed(const QColor &background) {
    constexpr double Drawing = 3;
    constexpr double Text = 4.5;
    // How far towards white a red may be lightened and still read as a red: two thirds of the
    // way.
    constexpr int MostLightened = 170;
    if (RelativeLuminance(background) < RelativeLuminance(QColor(255, 0, 0))) {
        for (const double wanted : {Text, Drawing}) {
            for (int light = 0; light <= MostLightened; ++light) {
                if (ContrastRatio(QColor(255, light, light), background) >= wanted) {
                    return {255, light, light};
                }
            }
        }
    }
    // A face too light for a lightened red: pure red, darkened as far as needed. Between them
    // the two reach 3:1 on every face.
    for (int red = 255; red > 0; --red) {
        if (ContrastRatio(QColor(red, 0, 0), background) >= Drawing) {
            return {red, 0, 0};
        }
    }
    return {0, 0, 0};
}

void SetHint(QWidget *control, const QString &hint) {
    control->setToolTip(hint);
    control->setWhatsThis(hint);
}

void ShowHint(QLabel *label, const std::string &hint) {
    if (!hint.empty() || !label->toolTip().isEmpty()) {
        SetHint(label, QString::fromStdString(hint));
    }
}

} // namespace gearmod
