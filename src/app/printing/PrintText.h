#pragma once

#include <QString>

namespace gearmod {

// What the boxes of printing make of the texts they quote.

// A text from the system or the printing service as a sentence of a box: trimmed, with a full
// stop at its end.
QString Sentence(QString text);

// A name too long for a box (a file's, a printer's, a server's), shortened in its middle: its
// start and its end tell it apart.
QString Shortened(const QString &name);

// A text of the C library or of the printing service's client library, in the locale's
// encoding; nothing for none.
QString Local(const char *text);

} // namespace gearmod
