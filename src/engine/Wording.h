#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gearmod {

// The texts that the engine makes for the user to read, kept as their English sources with what
// fills them, so that the window can show each in the user's language: it translates a phrase's
// source under its context and fills its places after that, and shows the pieces of a wording
// one after another. The engine fills the same sources for English (English()); the numbers in
// them are written by the engine, with a decimal point, in every language.

// One marked English text (GM_TEXT) with the places %1 to %9 and what fills them: "It must be at
// least %1." with "4". A phrase without a context is no words (a number, a symbol, a blank or a
// stop between the pieces of a wording): its source is shown as it is, filled the same way.
struct Phrase {
    const char *Context = nullptr; // the engine unit the source is marked under; nullptr: none
    const char *Source = "";
    std::vector<std::string> Args; // Args[0] fills %1, Args[1] %2, …

    std::string English() const;
};

// The same phrase: the same context and source, by their texts, filled by the same values.
bool operator==(const Phrase &a, const Phrase &b);

// A text that is no words, shown as it is: a value with its unit, a symbol, ", ".
Phrase Plain(std::string text);

// A text made of pieces that are translated each on its own: a field's message and the sentence
// that says why it was refused; a result's name, its value and the standard modules beside it.
struct Wording {
    std::vector<Phrase> Pieces;

    Wording() = default;
    Wording(
        Phrase piece); // NOLINT(google-explicit-constructor): a phrase is a wording of one piece

    Wording &operator+=(Phrase piece);
    Wording &operator+=(const Wording &more);
    bool Empty() const { return Pieces.empty(); }
    std::string English() const;
};

// The same pieces, one for one.
bool operator==(const Wording &a, const Wording &b);

// The text with its places %1 to %9 filled by args (%1 by args[0]), in one pass from the start:
// a filled value that holds a "%2" itself (a text the user typed) stays as it is. A place without
// its value stays in the text, and any other % is taken as it is. Free of the locale: the window
// fills a translated text by the same routine.
std::string FillPlaces(std::string_view text, const std::vector<std::string> &args);

} // namespace gearmod
