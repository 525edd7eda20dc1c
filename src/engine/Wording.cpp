/*
 * Fills and joins the engine's texts: a wording's English is that of its pieces in order, with
 * nothing put between them, and each piece gets its values through FillPlaces.
 */
#include "engine/Wording.h"

#include <cstring>
#include <utility>

namespace gearmod {

std::string FillPlaces(std::string_view text, const std::vector<std::string> &args) {
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only one digit counts, so "%12" gives args[0] followed by "2"; a % at the very end is
        // copied.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto place = static_cast<std::size_t>(text[i + 1] - '1');
            if (place < args.size()) {
                filled += args[place];
                ++i;
                continue;
            }
        }
        filled += text[i];
    }
    return filled;
}

std::string Phrase::English() const {
    return FillPlaces(Source, Args);
}

bool operator==(const Phrase &a, const Phrase &b) {
    const auto same = [](const char *x, const char *y) {
        // strcmp must not get a null pointer, so null equals only null: a phrase without a context
        // differs from one whose context is "".
        return x == nullptr || y == nullptr ? x == y : std::strcmp(x, y) == 0;
    };
    return same(a.Context, b.Context) && same(a.Source, b.Source) && a.Args == b.Args;
}

bool operator==(const Wording &a, const Wording &b) {
    return a.Pieces == b.Pieces;
}

Phrase Plain(std::string text) {
    // The text goes in as a value, so a "%1" inside it stays, and Source points to a literal that
    // outlives the phrase.
    return {.Context = nullptr, .Source = "%1", .Args = {std::move(text)}};
}

Wording::Wording(Phrase piece) : Pieces{std::move(piece)} {}

Wording &Wording::operator+=(Phrase piece) {
    Pieces.push_back(std::move(piece));
    return *this;
}

Wording &Wording::operator+=(const Wording &more) {
    Pieces.insert(Pieces.end(), more.Pieces.begin(), more.Pieces.end());
    return *this;
}

std::string Wording::English() const {
    std::string text;
    for (const Phrase &piece : Pieces) {
        text += piece.English();
    }
    return text;
}

} // namespace gearmod
