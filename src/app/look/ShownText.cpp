/*
 * Turns engine phrases and wordings into display strings; a wording goes piece by piece through
 * the phrase overload.
 */
#include "app/look/ShownText.h"

#include "app/Application.h"

#include <QCoreApplication>

namespace gearmod {

QString Shown(const char *context, const char *source) {
    return QCoreApplication::translate(context, source);
}

QString Shown(const Phrase &phrase) {
    // A phrase without a context stays English even when its neighbours in a wording are
    // translated.
    if (phrase.Context == nullptr || TApplication::Untranslated()) {
        return QString::fromStdString(phrase.English());
    }
    QString translated = Shown(phrase.Context, phrase.Source);
    if (phrase.Args.empty()) {
        return translated;
    }
    // Filled only after the lookup, whose key is the source with its places still open.
    return QString::fromStdString(FillPlaces(translated.toStdString(), phrase.Args));
}

QString Shown(const Wording &wording) {
    if (TApplication::Untranslated()) {
        return QString::fromStdString(wording.English());
    }
    QString shown;
    for (const Phrase &piece : wording.Pieces) {
        shown += Shown(piece);
    }
    return shown;
}

} // namespace gearmod
