/*
 * Stateless helpers that tidy quoted texts for the message boxes.
 */
#include "app/printing/PrintText.h"

#include <QChar>

namespace gearmod {

QString Sentence(QString text) {
    text = text.trimmed();
    // An empty or blank text comes out as a lone full stop.
    if (!text.endsWith(QLatin1Char('.'))) {
        text += QLatin1Char('.');
    }
    return text;
}

QString Shortened(const QString &name) {
    constexpr qsizetype Most = 80;
    if (name.size() <= Most) {
        return name;
    }
    // The ellipsis takes one of the 80 places: 39 + 1 + 40.
    const qsizetype head = (Most - 1) / 2;
    return name.left(head) + QChar(0x2026) + name.right(Most - 1 - head);
}

QString Local(const char *text) {
    return text != nullptr ? QString::fromLocal8Bit(text) : QString();
}

} // namespace gearmod
