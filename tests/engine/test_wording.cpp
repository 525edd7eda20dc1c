#include "Places.h"
#include "engine/Global.h"
#include "engine/Inputs.h"
#include "engine/Presentation.h"
#include "engine/Vypocet.h"
#include "engine/Wording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>
#include <string>
#include <vector>

using namespace gearmod;
using namespace gearmod::test;

namespace {

struct FillCase {
    const char *text;
    std::vector<std::string> args;
    const char *filled;
};

// The fill that makes the English and that the window runs on a translated text.
TEST(Wording, the_places_are_filled_in_one_pass_by_their_numbers) {
    // clang-format off
    // text                            values             filled
    const std::vector<FillCase> cases = {
        {"It must be at least %1.",     {"4"},             "It must be at least 4."},
        {"%2 before %1",                {"a", "b"},        "b before a"},      // a translation may turn them round
        {"'%1' is not a number.",       {"%2%1"},          "'%2%1' is not a number."}, // a typed text stays as typed
        {"bending %1 % of σFP",         {"13.3"},          "bending 13.3 % of σFP"},
        {"%1 and %2",                   {"a"},             "a and %2"},        // a place without its value stays
        {"%0 %a 100% %%1",              {"x"},             "%0 %a 100% %x"},
        {"σ %1 ₂",                      {"č"},             "σ č ₂"},
        {"no places",                   {},                "no places"},
    };
    // clang-format on
    for (const FillCase &c : cases) {
        EXPECT_EQ(FillPlaces(c.text, c.args), c.filled) << c.text;
    }
    Wording pieces =
        Phrase{.Context = "Inputs", .Source = "The wheel has %1 teeth.", .Args = {"40"}};
    pieces += Plain(" %1 ");
    pieces += Phrase{.Context = "Inputs", .Source = "It must be at least %1.", .Args = {"4"}};
    EXPECT_EQ(pieces.English(), "The wheel has 40 teeth. %1 It must be at least 4.");
}

// No "%1" of a template, and nothing else of one, is left unfilled in what the engine words.
testing::AssertionResult NoPlaceLeft(const Wording &wording) {
    if (testing::AssertionResult filled = EveryPlaceFilled(wording); !filled) {
        return filled;
    }
    static const std::regex place("%[1-9]");
    const std::string english = wording.English();
    if (std::regex_search(english, place)) {
        return testing::AssertionFailure() << "a place left in \"" << english << "\"";
    }
    return testing::AssertionSuccess();
}

struct StateCase {
    const char *name;
    std::function<void(DesignState &)> set;
};

void Nothing(DesignState &) {}

// clang-format off
const std::vector<StateCase> States = {
    {"cylindrical",          Nothing},
    {"rack with the torque", [](DesignState &s) { ChooseRack(s); }},
    {"rack with the force",  [](DesignState &s) { ChooseRack(s); ChooseForce(s); }},
    {"bevel at the back cone", [](DesignState &s) { ChooseBevel(s); }},
    {"bevel at the midst",   [](DesignState &s) { ChooseBevel(s); ChooseMidstOfWidth(s); }},
};
// clang-format on

// Every field's name, hint and every refusal, in every state of the fields, for texts that each
// test of the rules refuses (and some that they accept).
TEST(Wording, every_field_text_and_refusal_has_its_places_filled) {
    const std::vector<const char *> texts = {
        "",  " ",   "x",           "1,5",  "2.5",    "3 ",     "1e999", "-1e999", "-1",
        "0", "0.5", "99999999999", "5000", "200000", "1e-400", "%1",    "15"};
    for (const StateCase &state : States) {
        for (int n = 1; n <= static_cast<int>(FieldCount); ++n) {
            SCOPED_TRACE(std::string(state.name) + ", field " + std::to_string(n));
            DesignState design;
            InitDesignState(design);
            state.set(design);
            EXPECT_TRUE(NoPlaceLeft(FieldName(n, design)));
            EXPECT_TRUE(NoPlaceLeft(FieldHint(n, design)));
            for (const char *text : texts) {
                InitDesignState(design);
                state.set(design);
                const Refusal refusal = ReadFieldRefusal(design, n, text);
                EXPECT_TRUE(EveryPlaceFilled(refusal.Said())) << '"' << text << '"';
                if (std::string(text) != "%1") {
                    EXPECT_TRUE(NoPlaceLeft(refusal.Said())) << '"' << text << '"';
                }
            }
        }
    }
}

// Every result's reading and tooltip, and what a reader is told, in every state of the results:
// the standard modules of both ranks or of one or none, lengths too large, a failed pass.
TEST(Wording, every_result_reading_hint_and_announcement_has_its_places_filled) {
    const std::vector<std::function<void(DesignState &)>> results = {
        [](DesignState &) {},
        [](DesignState &s) { s.mn = s.mn_cont = 95; },
        [](DesignState &s) { s.mn = s.mn_cont = 120; },
        [](DesignState &s) { s.mn = std::nan(""); },
        [](DesignState &s) { s.psi_m = 1e308; },
        [](DesignState &s) { s.psi_L = 0.3; },
        [](DesignState &s) { s.z1 = 1e308; },
    };
    for (const StateCase &state : States) {
        for (std::size_t r = 0; r < results.size(); ++r) {
            SCOPED_TRACE(std::string(state.name) + ", results " + std::to_string(r));
            DesignState design;
            InitDesignState(design);
            state.set(design);
            Recalculate(design);
            DesignState shown = design;
            results[r](shown);
            for (const PassOutcome last : {PassOutcome{}, PassOutcome{true, &design}}) {
                const Presentation presented = Present(shown, last);
                for (const Role role : Roles) {
                    EXPECT_TRUE(NoPlaceLeft(presented.Result(role).Reading));
                    EXPECT_TRUE(NoPlaceLeft(presented.Result(role).Hint));
                }
                for (const bool ratioShown : {false, true}) {
                    ToldReader told{.Module = "", .Warned = true};
                    const Announcement news = Announce(presented, ratioShown, told);
                    EXPECT_TRUE(NoPlaceLeft(news.Module));
                    EXPECT_TRUE(NoPlaceLeft(news.Warning));
                }
            }
        }
    }
    // The ratio's warning and its return, which carry places of their own.
    DesignState outside;
    InitDesignState(outside);
    outside.psi_L = 0.671;
    ToldReader told;
    const Announcement warned = Announce(Present(outside), true, told);
    EXPECT_EQ(warned.Warning.English(), "Cone facewidth ratio 0.671, outside 0.25 to 0.35");
    outside.psi_L = 0.313;
    const Announcement back = Announce(Present(outside), true, told);
    EXPECT_EQ(back.Warning.English(), "Cone facewidth ratio 0.313, within 0.25 to 0.35");
    EXPECT_TRUE(NoPlaceLeft(warned.Warning));
    EXPECT_TRUE(NoPlaceLeft(back.Warning));
}

} // namespace
