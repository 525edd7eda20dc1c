#include "app/look/WindowLook.h"

#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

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

QColor Blended(const QColor &from, const QColor &to, int part) {
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    const auto mix = [part](int x, int y) { return (x * (255 - part) + y * part + 127) / 255; };
    return {mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue())};
}

QColor BoundaryColour(const QColor &face, const QColor &text, double ratio) {
    return FocusColour(face, face, text, ratio);
}

QColor FocusColour(const QColor &own, const QColor &face, const QColor &text, double ratio) {
    for (int part = 0; part <= 255; ++part) {
        const QColor colour = Blended(own, text, part);
        if (ContrastRatio(colour, face) >= ratio) {
            return colour;
        }
    }
    return text;
}

SelectionLook SelectionColours(const QColor &highlight, const QColor &text, const QColor &base) {
    // Above the 4.5:1 of text: the smoothed strokes of the table's small letters keep less of it.
    constexpr double Text = 5.5;
    constexpr double Drawing = 3;
    const QColor ends[] = {Qt::black, Qt::white};
    const auto nearest = [&](const QColor &letters, bool onCells) -> std::optional<QColor> {
        for (int part = 0; part <= 255; ++part) {
            for (const QColor &end : ends) {
                const QColor colour = Blended(highlight, end, part);
                if (ContrastRatio(colour, letters) >= Text &&
                    (!onCells || ContrastRatio(colour, base) >= Drawing)) {
                    return colour;
                }
            }
        }
        return std::nullopt;
    };
    for (const QColor &letters : {text, base}) {
        if (const std::optional<QColor> colour = nearest(letters, true)) {
            return {*colour, letters};
        }
    }
    return {nearest(text, false).value_or(highlight), text};
}

QColor WarningTextRed(const QColor &background) {
    // A little above the 4.5:1 of text: the smoothed edges of the letters keep less of it.
    constexpr double Text = 4.75;
    constexpr int MostLightened = 170;
    // The darkest red that still reads as a red.
    constexpr int LeastRed = 80;
    const auto lighter = [MostLightened](int step) {
        const int light = std::min(step, MostLightened);
        return QColor(255, light, light);
    };
    const auto darker = [LeastRed](int step) {
        return QColor(std::max(255 - step, LeastRed), 0, 0);
    };
    const bool dark = RelativeLuminance(background) < RelativeLuminance(QColor(255, 0, 0));
    QColor best = WarningRed(background);
    double bestRatio = ContrastRatio(best, background);
    // From pure red towards the side that stands out, then towards the other: the first red that
    // reads; pure red itself where it does.
    for (const bool lighten : {dark, !dark}) {
        for (int step = 0; step <= 255; ++step) {
            const QColor red = lighten ? lighter(step) : darker(step);
            const double ratio = ContrastRatio(red, background);
            if (ratio >= Text) {
                return red;
            }
            if (ratio > bestRatio) {
                best = red;
                bestRatio = ratio;
            }
        }
    }
    return best;
}

void SetHint(QWidget *control, const QString &hint) {
    control->setToolTip(hint);
    control->setWhatsThis(hint);
}

void ShowHint(QLabel *label, const QString &hint) {
    if (!hint.isEmpty() || !label->toolTip().isEmpty()) {
        SetHint(label, hint);
    }
}

} // namespace gearmod
