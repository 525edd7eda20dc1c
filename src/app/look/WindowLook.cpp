#include "app/look/WindowLook.h"

#include <QPalette>
#include <QWidget>

namespace gearmod {

QFont SansFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void UseButtonFace(QWidget *window) {
    QPalette face = window->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    window->setPalette(face);
}

} // namespace gearmod
