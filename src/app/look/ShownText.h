#pragma once

#include "engine/Wording.h"

#include <QString>

namespace gearmod {

// The engine's texts as the windows show them, in the user's language: each marked piece
// translated under its context, then filled with its values by the engine's own routine, as the
// engine fills the English (the numbers keep their decimal point; a value the user typed is
// shown as typed, "%1" and all). With no translation the English, to the character.
QString Shown(const Phrase &phrase);
QString Shown(const Wording &wording);
// A marked text of the engine that has no places, by its context: a field's quantity, the message
// of a floating-point fault.
QString Shown(const char *context, const char *source);

} // namespace gearmod
