/*
 * Checks what a design's input fields answer to a text they refuse and to one they accept. A table
 * pairs a starting state, a field number and a text with the expected message, reason and
 * sentence. Each row is committed to a freshly initialised state through ReadFieldRefusal, then to
 * a second one through ReadField, and both must give the same message. A last test commits good
 * texts and expects an empty refusal.
 */
#include "FieldMessages.h"
#include "Places.h"
#include "engine/Global.h"
#include "engine/Inputs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace gearmod;

namespace {

using namespace gearmod::test;

// One row of the table: the first three members are the input, the last three what the refusal
// must hold.
struct RefusalCase {
    std::function<void(DesignState &)> before; // the state the field is committed in
    int field;
    const char *text;
    // One field can have two messages. Field 1 answers "3.99" with Message1a for its own limit,
    // but "70" with Message1b because the wheel has 40 teeth; field 4 changes from Message4a to
    // Message4b once Force has run.
    const char *message;
    // The reason depends on the field as well as the text: "15,0" is a DecimalComma in field 3,
    // while "3,0" in the whole-number field 6 is NotWhole. Overflow depends on the sign: "1e999"
    // is TooLarge, "-1e999" is BelowLower.
    Reason why;
    const char *sentence;
};

// Keeps the start-up state of 20 and 40 teeth. Rows need a callable here, since calling an empty
// std::function throws.
void Nothing(DesignState &) {}
// Makes the partner of field 1 count as 100000 teeth, so that even a rack refuses a pinion of
// 200000.
void Rack(DesignState &design) {
    ChooseRack(design);
}
// Field 4 then takes a force, and its refusals carry Message4b.
void Force(DesignState &design) {
    ChooseRack(design);
    ChooseForce(design);
}

// clang-format off
// before   field text             message    reason                  sentence
const std::vector<RefusalCase> RefusalCases = {
    {Nothing, 1,  "20,5",          Message1a, Reason::DecimalComma,   "Use a decimal point: 20.5."},
    {Nothing, 1,  "70",            Message1b, Reason::Partner,        "The wheel has 40 teeth."},
    {Nothing, 1,  "abc",           Message1a, Reason::NotANumber,     "'abc' is not a number."},
    {Nothing, 1,  "3.99",          Message1a, Reason::BelowLower,     "It must be at least 4."},
    {Nothing, 1,  "",              Message1a, Reason::Empty,          "The field is empty."},
    {Nothing, 1,  "   ",           Message1a, Reason::Empty,          "The field is empty."},
    {Nothing, 1,  "20 ",           Message1a, Reason::TrailingBlank,  "It must not end in a blank."},
    {Nothing, 1,  "1e999",         Message1a, Reason::TooLarge,       "It is too large a number."},
    {Nothing, 1,  "-1e999",        Message1a, Reason::BelowLower,     "It must be at least 4."},
    {Nothing, 1,  "2,0,0",         Message1a, Reason::NotANumber,     "'2,0,0' is not a number."},
    {Rack,    1,  "200000",        Message1b, Reason::Partner,        "A rack counts as 100000 teeth."},
    {Nothing, 2,  "19",            Message2b, Reason::Partner,        "The pinion has 20 teeth."},
    {Nothing, 2,  "2",             Message2a, Reason::BelowLower,     "It must be at least 4."},
    {Rack,    2,  "x",             Message2a, Reason::NotANumber,     "'x' is not a number."},
    {Nothing, 3,  "-5",            Message3,  Reason::BelowLower,     "It must not be negative."},
    {Nothing, 3,  "15,0",          Message3,  Reason::DecimalComma,   "Use a decimal point: 15.0."},
    {Nothing, 3,  "15°",           Message3,  Reason::NotANumber,     "'15°' is not a number."},
    {Nothing, 4,  "0",             Message4a, Reason::BelowLower,     "It must be greater than 0."},
    {Force,   4,  "-3",            Message4b, Reason::BelowLower,     "It must be greater than 0."},
    {Force,   4,  "1,5e3",         Message4b, Reason::DecimalComma,   "Use a decimal point: 1.5e3."},
    {Nothing, 5,  "1..5",          Message5,  Reason::NotANumber,     "'1..5' is not a number."},
    {Nothing, 5,  "%2 %1",         Message5,  Reason::NotANumber,     "'%2 %1' is not a number."},
    {Nothing, 6,  "8",             Message6,  Reason::AboveUpper,     "It must be at most 7."},
    {Nothing, 6,  "0",             Message6,  Reason::BelowLower,     "It must be at least 1."},
    {Nothing, 6,  "2.5",           Message6,  Reason::NotWhole,       "It must be a whole number."},
    {Nothing, 6,  "3,0",           Message6,  Reason::NotWhole,       "It must be a whole number."},
    {Nothing, 6,  "3 ",            Message6,  Reason::TrailingBlank,  "It must not end in a blank."},
    {Nothing, 6,  "99999999999",   Message6,  Reason::AboveUpper,     "It must be at most 7."},
    {Nothing, 6,  "-99999999999",  Message6,  Reason::BelowLower,     "It must be at least 1."},
    {Nothing, 6,  "three",         Message6,  Reason::NotANumber,     "'three' is not a number."},
    {Nothing, 7,  "0.99",          Message7,  Reason::BelowLower,     "It must be at least 1."},
    {Nothing, 8,  "1,25",          Message8,  Reason::DecimalComma,   "Use a decimal point: 1.25."},
    {Nothing, 8,  "  1,5",         Message8,  Reason::DecimalComma,   "Use a decimal point: 1.5."},
    {Nothing, 8,  "0.5",           Message8,  Reason::BelowLower,     "It must be at least 1."},
    {Nothing, 9,  "-400",          Message9,  Reason::BelowLower,     "It must be greater than 0."},
    {Nothing, 10, "x",             Message10, Reason::NotANumber,     "'x' is not a number."},
    {Nothing, 11, "0",             Message11, Reason::BelowLower,     "It must be greater than 0."},
    {Nothing, 11, "1e309",         Message11, Reason::TooLarge,       "It is too large a number."},
};
// clang-format on

// Each refusal keeps its field's message as it is and adds, on a line of its own, the reason
// of the test that refused it, with what that test found.
TEST(Refusals, every_refusal_gives_its_field_message_and_the_reason_of_its_test) {
    for (const RefusalCase &c : RefusalCases) {
        // All rows fail at the same source lines, so the trace names the row, as in Edit1 "20,5".
        SCOPED_TRACE(std::string("Edit") + std::to_string(c.field) + " \"" + c.text + "\"");
        DesignState design;
        InitDesignState(design);
        c.before(design);
        const Refusal refusal = ReadFieldRefusal(design, c.field, c.text);
        // An accepted text ends the whole test here, and the rows after it do not run.
        ASSERT_NE(refusal.Message, nullptr);
        EXPECT_STREQ(refusal.Message, c.message);
        EXPECT_EQ(refusal.Why, c.why);
        // The row "%2 %1" shows that a typed text which looks like places is quoted as it stands
        // and not filled in.
        EXPECT_EQ(refusal.Sentence.English(), c.sentence);
        // A single carriage return, without a line feed, parts the message from the sentence.
        EXPECT_EQ(refusal.Text(), std::string(c.message) + '\r' + c.sentence);
        EXPECT_TRUE(EveryPlaceFilled(refusal.Said()));
        // The message alone is what the field's rule refuses with.
        InitDesignState(design);
        // The row's state is built again, so nothing the first commit left in the design can
        // affect this one.
        c.before(design);
        EXPECT_STREQ(ReadField(design, c.field, c.text), c.message);
    }
}

// The texts include edge cases: "7" is the upper limit of field 6 itself, and "  200" has leading
// blanks, which are allowed where a trailing one is refused.
TEST(Refusals, an_accepted_text_has_no_refusal) {
    for (const auto &[field, text] : std::vector<std::pair<int, const char *>>{
             {1, "20.5"}, {3, "15"}, {6, "7"}, {8, "1.25"}, {11, "  200"}}) {
        DesignState design;
        InitDesignState(design);
        const Refusal refusal = ReadFieldRefusal(design, field, text);
        // A null message is the mark of acceptance, so Text must cope with it and give an empty
        // string.
        EXPECT_EQ(refusal.Message, nullptr) << text;
        EXPECT_EQ(refusal.Why, Reason::None) << text;
        EXPECT_EQ(refusal.Text(), "") << text;
    }
}

} // namespace
