#pragma once

#include "engine/Wording.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace gearmod::test {

// Whether every piece of a wording has its places filled as the window fills them after
// translating: each marked piece names a context and a source, and its places %1 to %n are those
// of its n values, each value filling a place; so no "%1" is left in the English, nor a value
// left out. A piece that is no words is its one value as it is.
inline testing::AssertionResult EveryPlaceFilled(const Wording &wording) {
    for (const Phrase &piece : wording.Pieces) {
        const std::string said =
            "in \"" + std::string(piece.Source) + "\" of \"" + wording.English() + "\": ";
        if (piece.Context == nullptr) {
            if (std::string(piece.Source) != "%1" || piece.Args.size() != 1) {
                return testing::AssertionFailure() << said << "a piece without words is one value";
            }
            continue;
        }
        if (*piece.Context == '\0' || *piece.Source == '\0') {
            return testing::AssertionFailure() << said << "a marked piece without its text";
        }
        std::set<std::size_t> places;
        for (const char *c = piece.Source; *c != '\0'; ++c) {
            if (c[0] == '%' && c[1] >= '1' && c[1] <= '9') {
                places.insert(static_cast<std::size_t>(c[1] - '0'));
            }
        }
        std::set<std::size_t> values;
        for (std::size_t n = 1; n <= piece.Args.size(); ++n) {
            values.insert(n);
        }
        if (places != values) {
            return testing::AssertionFailure()
                   << said << places.size() << " places for " << piece.Args.size() << " values";
        }
    }
    return testing::AssertionSuccess();
}

} // namespace gearmod::test
