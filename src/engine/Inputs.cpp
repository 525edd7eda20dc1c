#include "engine/Inputs.h"

#include "engine/FloatOps.h"
#include "engine/NumberText.h"
#include "engine/Translatable.h"
#include "engine/Vypocet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

namespace gearmod {

namespace {

// A text of this unit with what fills its places.
Phrase Marked(const char *source, std::vector<std::string> args = {}) {
    return {.Context = "Inputs", .Source = source, .Args = std::move(args)};
}

// The refusal messages; a two-line message breaks its line with a single carriage return.
constexpr const char *Message1a =
    GM_TEXT("Inputs", "Invalid input for the number teeth of the pinion z1.");
constexpr const char *Message1b =
    GM_TEXT("Inputs", "Pinion teeth number must be less (or equal) then teeth number of wheel.");
constexpr const char *Message2a =
    GM_TEXT("Inputs", "Invalid input for the number teeth of the wheel z2.");
constexpr const char *Message2b =
    GM_TEXT("Inputs", "Wheel teeth number must not be less then teeth number of pinion.");
constexpr const char *Message3 =
    GM_TEXT("Inputs", "Invalid input for the helix angle beta at reference cylinder. "
                      "\rIt must be given in decimal form.");
constexpr const char *Message4a = GM_TEXT("Inputs", "Invalid input for the torque moment.");
constexpr const char *Message4b = GM_TEXT("Inputs", "Invalid input for the force in the rack.");
constexpr const char *Message5 = GM_TEXT("Inputs", "Invalid input for the facewidth ratio.");
constexpr const char *Message6 =
    GM_TEXT("Inputs", "Invalid input for the scheme number. \rUse integer number from 1 to 7.");
constexpr const char *Message7 =
    GM_TEXT("Inputs", "Face load distribution factor KHbeta \rmust be equal or greater then 1.");
constexpr const char *Message8 =
    GM_TEXT("Inputs", "Application factor KA \rmust be equal or greater then 1.");
constexpr const char *Message9 =
    GM_TEXT("Inputs", "Fatigue bending limit of pinion Sigma0Flimb must be positive.");
constexpr const char *Message10 =
    GM_TEXT("Inputs", "Fatigue contact limit of pinion Sigma0Hlim must be positive.");
constexpr const char *Message11 =
    GM_TEXT("Inputs", "Surface hardness of pinion VHV (Vickers) must be positive. ");

// The first `count` characters of a UTF-8 text, or the whole text when it is shorter.
std::string Leading(std::string_view text, int count) {
    std::size_t end = 0;
    for (int taken = 0; end < text.size() && taken < count; ++taken) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
    }
    return std::string(text.substr(0, end));
}

double WholeNumberOf(const std::string &text) {
    int32_t value = 0;
    ReadInteger(text, value);
    return value;
}

// The bounds of a range, as the rows of the table read them.
constexpr LowerBound AtLeast(double value) {
    return {value, true};
}
constexpr LowerBound Above(double value) {
    return {value, false};
}
constexpr UpperBound AtMost(double value) {
    return {value, true};
}

bool Within(double value, const LowerBound &lower, const UpperBound &upper) {
    const bool aboveLower = lower.Inclusive ? !(value < lower.Value) : value > lower.Value;
    const bool belowUpper = upper.Inclusive ? !(value > upper.Value) : value < upper.Value;
    return aboveLower && belowUpper;
}

// The number syntax of the readers, without reading the number: leading blanks, an optional
// sign, then digits with at most one point among them (a whole number: digits only) and, for a
// decimal, an optional exponent; nothing may follow.
bool HasNumberSyntax(std::string_view text, bool wholeNumber) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) {
        return false;
    }
    const auto digit = [&text](std::size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };
    if (text[i] == '+' || text[i] == '-') {
        ++i;
    }
    std::size_t digits = 0;
    for (; digit(i); ++i) {
        ++digits;
    }
    if (!wholeNumber && i < text.size() && text[i] == '.') {
        for (++i; digit(i); ++i) {
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (!wholeNumber && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        if (!digit(i)) {
            return false;
        }
        while (digit(i)) {
            ++i;
        }
    }
    return i == text.size();
}

std::string_view WithoutBlanksAround(std::string_view text) {
    const std::size_t from = text.find_first_not_of(' ');
    if (from == std::string_view::npos) {
        return {};
    }
    return text.substr(from, text.find_last_not_of(' ') - from + 1);
}

// The test of the range that refuses a value, with its sentence; Reason::None when the value
// lies within the range.
std::pair<Reason, Phrase> RangeRefusal(const FieldRule &rule, double value) {
    if (!Within(value, rule.Lower, Unbounded)) {
        std::string bound = FormatShortest(rule.Lower.Value);
        if (!rule.Lower.Inclusive) {
            return {Reason::BelowLower,
                    Marked(GM_TEXT("Inputs", "It must be greater than %1."), {std::move(bound)})};
        }
        return {Reason::BelowLower,
                rule.Lower.Value == 0
                    ? Marked(GM_TEXT("Inputs", "It must not be negative."))
                    : Marked(GM_TEXT("Inputs", "It must be at least %1."), {std::move(bound)})};
    }
    if (!Within(value, {-Unbounded.Value, true}, rule.Upper)) {
        std::string bound = FormatShortest(rule.Upper.Value);
        return {Reason::AboveUpper,
                rule.Upper.Inclusive
                    ? Marked(GM_TEXT("Inputs", "It must be at most %1."), {std::move(bound)})
                    : Marked(GM_TEXT("Inputs", "It must be less than %1."), {std::move(bound)})};
    }
    return {Reason::None, {}};
}

// Why a text that the field's reader does not take as its number is refused: nothing typed, a
// blank after a number, a decimal comma, a decimal where a whole number belongs, a number beyond
// what the reader holds (told by the bound it passes, where it passes one), or no number at all.
std::pair<Reason, Phrase> TextRefusal(const FieldRule &rule, std::string_view text) {
    const bool whole = rule.WholeNumber;
    if (WithoutBlanksAround(text).empty()) {
        return {Reason::Empty, Marked(GM_TEXT("Inputs", "The field is empty."))};
    }
    const std::string_view unblanked = text.substr(0, text.find_last_not_of(' ') + 1);
    if (unblanked.size() < text.size() && HasNumberSyntax(unblanked, whole)) {
        return {Reason::TrailingBlank, Marked(GM_TEXT("Inputs", "It must not end in a blank."))};
    }
    if (HasNumberSyntax(text, whole)) {
        // The number has the syntax but lies beyond the range of the reader's type: an infinite
        // value of its sign, as far as the field's range is concerned.
        const bool negative = text[text.find_first_not_of(' ')] == '-';
        const double beyond = negative ? -Unbounded.Value : Unbounded.Value;
        if (auto range = RangeRefusal(rule, beyond); range.first != Reason::None) {
            return range;
        }
        return {Reason::TooLarge, Marked(GM_TEXT("Inputs", "It is too large a number."))};
    }
    std::string pointed(text);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    const bool comma = pointed != text;
    if (!whole && comma && HasNumberSyntax(pointed, false)) {
        return {Reason::DecimalComma, Marked(GM_TEXT("Inputs", "Use a decimal point: %1."),
                                             {std::string(WithoutBlanksAround(pointed))})};
    }
    if (whole && (HasNumberSyntax(text, false) || HasNumberSyntax(pointed, false))) {
        return {Reason::NotWhole, Marked(GM_TEXT("Inputs", "It must be a whole number."))};
    }
    return {Reason::NotANumber,
            Marked(GM_TEXT("Inputs", "'%1' is not a number."), {std::string(text)})};
}

// The first test of the rule that refuses the value held, or a refusal without a message when
// the value passes them all.
Refusal RefusalOf(const DesignState &state, const FieldRule &rule, std::string_view text,
                  bool isNumber) {
    // A state in which the field takes no input still refuses by the field's own words.
    const char *message = FieldWordsOf(rule.Number, state).Message;
    message = message != nullptr ? message : rule.Words.Message;
    if (!isNumber) {
        auto [why, sentence] = TextRefusal(rule, text);
        return {message, why, std::move(sentence)};
    }
    const double value = rule.Value(state);
    if (auto [why, sentence] = RangeRefusal(rule, value); why != Reason::None) {
        return {message, why, std::move(sentence)};
    }
    if (rule.Pairing != Order::None) {
        const double partner = FieldRuleOf(rule.Partner).Value(state);
        const bool refused = rule.Pairing == Order::AtMost ? partner > 0 && value > partner
                                                           : partner > 0 && partner > value;
        if (refused) {
            // A whole number of teeth as it is written, not in the shortest form (1e+05).
            std::string teeth = partner == std::floor(partner) && partner < 1e15
                                    ? FormatInteger(static_cast<int64_t>(partner))
                                    : FormatShortest(partner);
            const char *said = rule.Pairing == Order::AtLeast
                                   ? GM_TEXT("Inputs", "The pinion has %1 teeth.")
                               : FieldWordsOf(rule.Partner, state).Shown != nullptr
                                   ? GM_TEXT("Inputs", "A rack counts as %1 teeth.")
                                   : GM_TEXT("Inputs", "The wheel has %1 teeth.");
            Phrase sentence = Marked(said, {std::move(teeth)});
            return {rule.PairingMessage, Reason::Partner, std::move(sentence)};
        }
    }
    return {};
}

// An angle held in radians, in degrees as the field takes it: to the 15 digits that a double
// carries through the conversion, so that 15 degrees come back as "15".
std::string DegreesText(double radians) {
    std::array<char, 32> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), radians * 180 / std::numbers::pi,
                      std::chars_format::general, 15);
    return {text.data(), written.ptr};
}

} // namespace

// The fields in their order, each row headed by its field and the commit routine that the
// main window runs for it through this rule.
const std::array<FieldRule, FieldCount> FieldRules{{
    // Edit1.
    {.Number = 1,
     .Store = [](DesignState &s, double v) { s.z1 = v; },
     .Value = [](const DesignState &s) { return s.z1; },
     .Lower = AtLeast(4),
     .Pairing = Order::AtMost,
     .Partner = 2,
     .PairingMessage = Message1b,
     .Words = {.Quantity = GM_TEXT("Inputs", "Pinion teeth number"),
               .Symbol = "z1",
               .Glyph = "z₁",
               .Message = Message1a},
     .Derive = DerivePsiD1},
    // Edit2. While the pinion runs on a rack, the field shows the rack's infinite
    // number of teeth.
    {.Number = 2,
     .Store = [](DesignState &s, double v) { s.z2 = v; },
     .Value = [](const DesignState &s) { return s.z2; },
     .Lower = AtLeast(4),
     .Pairing = Order::AtLeast,
     .Partner = 1,
     .PairingMessage = Message2b,
     .Words = {.Quantity = GM_TEXT("Inputs", "Wheel teeth number"),
               .Symbol = "z2",
               .Glyph = "z₂",
               .Message = Message2a},
     .Alternate = [](const DesignState &s) { return s.GearingType == RackAndPinion; },
     .AlternateWords = {.Quantity = GM_TEXT("Inputs", "Rack teeth number"),
                        .Note =
                            GM_TEXT("Inputs",
                                    "infinite, shown as oo; the field takes no input for a rack."),
                        .Shown = "oo"}},
    // Edit3. Typed in degrees; held in radians once accepted.
    {.Number = 3,
     .WrittenAs = Written::Degrees,
     .Store = [](DesignState &s, double v) { s.beta = v; },
     .Value = [](const DesignState &s) { return s.beta; },
     .Lower = AtLeast(0),
     .Words = {.Quantity = GM_TEXT("Inputs", "Helix angle"),
               .Symbol = "β",
               .Glyph = "β",
               .Unit = "[°]",
               .Message = Message3},
     .Derive = [](DesignState &s) { SetHelixAngle(s, s.beta); }},
    // Edit4. The torque of the pinion, or the force in the rack while that is the
    // load.
    {.Number = 4,
     .Store = [](DesignState &s, double v) { (s.ForceInput ? s.F2 : s.T1) = v; },
     .Value = [](const DesignState &s) { return s.ForceInput ? s.F2 : s.T1; },
     .Lower = Above(0),
     .Words = {.Quantity = GM_TEXT("Inputs", "Torque in the pinion"),
               .Symbol = "T1",
               .Glyph = "T₁",
               .Unit = "[N·m]",
               .Message = Message4a},
     .Alternate = [](const DesignState &s) { return s.ForceInput; },
     .AlternateWords = {.Quantity = GM_TEXT("Inputs", "Force in the rack"),
                        .Symbol = "F2",
                        .Glyph = "F₂",
                        .Unit = "[N]",
                        .Message = Message4b}},
    // Edit5.
    {.Number = 5,
     .Store = [](DesignState &s, double v) { s.psi_m = v; },
     .Value = [](const DesignState &s) { return s.psi_m; },
     .Lower = Above(0),
     .Words = {.Quantity = GM_TEXT("Inputs", "Facewidth ratio"),
               .Symbol = "b/m",
               .Glyph = "ψm = b/mn",
               .Message = Message5},
     .Derive = DerivePsiD1},
    // Edit6. Choosing a scheme again makes the factor an estimate again.
    {.Number = 6,
     .WholeNumber = true,
     .Store = [](DesignState &s, double v) { s.Scheme = static_cast<int32_t>(v); },
     .Value = [](const DesignState &s) { return static_cast<double>(s.Scheme); },
     .Lower = AtLeast(1),
     .Upper = AtMost(7),
     .Words = {.Quantity = GM_TEXT("Inputs", "Scheme number"),
               .Message = Message6,
               .Note = GM_TEXT("Inputs", "A scheme typed or picked makes KHβ an estimate again.")},
     .Derive = [](DesignState &s) { s.KHbetaGiven = false; }},
    // Edit7. A typed factor is used unchanged from now on.
    {.Number = 7,
     .WrittenAs = Written::ThreeDecimals,
     .Store = [](DesignState &s, double v) { s.KHbeta = v; },
     .Value = [](const DesignState &s) { return s.KHbeta; },
     .Lower = AtLeast(1),
     .Words = {.Quantity = GM_TEXT("Inputs", "Face load distribution factor"),
               .Symbol = "KHbeta",
               .Glyph = "KHβ",
               .Message = Message7,
               .Note = GM_TEXT("Inputs", "A typed value stays fixed; a scheme typed or picked "
                                         "makes it an estimate again.")},
     .Derive = [](DesignState &s) { s.KHbetaGiven = true; }},
    // Edit8.
    {.Number = 8,
     .Store = [](DesignState &s, double v) { s.KA = v; },
     .Value = [](const DesignState &s) { return s.KA; },
     .Lower = AtLeast(1),
     .Words = {.Quantity = GM_TEXT("Inputs", "Application factor"),
               .Symbol = "KA",
               .Glyph = "KA",
               .Message = Message8}},
    // Edit9.
    {.Number = 9,
     .Store = [](DesignState &s, double v) { s.SigmaFlim0 = v; },
     .Value = [](const DesignState &s) { return s.SigmaFlim0; },
     .Lower = Above(0),
     .Words = {.Quantity = GM_TEXT("Inputs", "Fatigue bending limit"),
               .Glyph = "σ⁰Flimb",
               .Unit = "[MPa]",
               .Message = Message9}},
    // Edit10.
    {.Number = 10,
     .Store = [](DesignState &s, double v) { s.SigmaHlim0 = v; },
     .Value = [](const DesignState &s) { return s.SigmaHlim0; },
     .Lower = Above(0),
     .Words = {.Quantity = GM_TEXT("Inputs", "Fatigue contact limit"),
               .Glyph = "σ⁰Hlim",
               .Unit = "[MPa]",
               .Message = Message10}},
    // Edit11.
    {.Number = 11,
     .Store = [](DesignState &s, double v) { s.VHV = v; },
     .Value = [](const DesignState &s) { return s.VHV; },
     .Lower = Above(0),
     .Words = {.Quantity = GM_TEXT("Inputs", "Surface hardness"),
               .Symbol = "VHV",
               .Glyph = "VHV",
               .UnitWords = GM_TEXT("Inputs", "(Vickers)"),
               .Message = Message11}},
}};

const FieldRule &FieldRuleOf(int field) {
    if (field < 1 || field > static_cast<int>(FieldRules.size())) {
        throw std::out_of_range("no input field of this number");
    }
    return FieldRules[static_cast<std::size_t>(field - 1)];
}

const FieldWords &FieldWordsOf(int field, const DesignState &state) {
    const FieldRule &rule = FieldRuleOf(field);
    return rule.Alternate != nullptr && rule.Alternate(state) ? rule.AlternateWords : rule.Words;
}

namespace {

// The words of a field that are marked for translation, as a wording; an empty text gives
// nothing.
void AddMarked(Wording &wording, const char *source) {
    if (*source != '\0') {
        wording += Marked(source);
    }
}

// Symbols and units each after a blank, which are no words.
std::string AfterBlanks(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        if (!part.empty()) {
            text += ' ';
            text += part;
        }
    }
    return text;
}

Wording NameOf(const FieldWords &words) {
    Wording name;
    AddMarked(name, words.Quantity);
    if (*words.Symbol != '\0') {
        name += Plain(AfterBlanks({words.Symbol}));
    }
    return name;
}

Wording HintOf(const FieldRule &rule, const FieldWords &words) {
    // The quantity on a line of its own, then the range, then what a value does beyond itself.
    Wording hint;
    AddMarked(hint, words.Quantity);
    hint += Plain(AfterBlanks({words.Glyph, words.Unit}));
    if (*words.UnitWords != '\0') {
        hint += Plain(" ");
        hint += Marked(words.UnitWords);
    }
    hint += Plain(":\n");
    if (words.Message == nullptr) {
        AddMarked(hint, words.Note);
        return hint;
    }
    hint += Marked(rule.WholeNumber ? GM_TEXT("Inputs", "whole number")
                                    : GM_TEXT("Inputs", "whole or decimal number"));
    hint += Marked(rule.Lower.Inclusive ? GM_TEXT("Inputs", ", at least %1")
                                        : GM_TEXT("Inputs", ", greater than %1"),
                   {FormatShortest(rule.Lower.Value)});
    if (rule.Upper.Value != Unbounded.Value) {
        hint += Marked(rule.Upper.Inclusive ? GM_TEXT("Inputs", ", at most %1")
                                            : GM_TEXT("Inputs", ", less than %1"),
                       {FormatShortest(rule.Upper.Value)});
    }
    if (rule.Pairing != Order::None) {
        hint += Marked(rule.Pairing == Order::AtMost ? GM_TEXT("Inputs", ", at most %1")
                                                     : GM_TEXT("Inputs", ", at least %1"),
                       {FieldRuleOf(rule.Partner).Words.Glyph});
    }
    hint +=
        rule.WholeNumber ? Plain(".") : Marked(GM_TEXT("Inputs", "; decimal point, not comma."));
    if (*words.Note != '\0') {
        hint += Plain("\n");
        hint += Marked(words.Note);
    }
    return hint;
}

// A field's name and hint follow from its rule and from which of its words hold, and from
// nothing else; the window asks for them after every pass, so each is made once, when the
// first is asked for, and never changes after.
struct FieldSaying {
    Wording Name;
    Wording Hint;
};

const FieldSaying &SayingOf(int field, const DesignState &state) {
    static const auto sayings = [] {
        std::array<std::array<FieldSaying, 2>, FieldCount> made;
        for (std::size_t i = 0; i < FieldCount; ++i) {
            const FieldRule &rule = FieldRules[i];
            made[i][0] = {NameOf(rule.Words), HintOf(rule, rule.Words)};
            made[i][1] = rule.Alternate == nullptr ? made[i][0]
                                                   : FieldSaying{NameOf(rule.AlternateWords),
                                                                 HintOf(rule, rule.AlternateWords)};
        }
        return made;
    }();
    const FieldRule &rule = FieldRuleOf(field);
    const bool alternate = rule.Alternate != nullptr && rule.Alternate(state);
    return sayings[static_cast<std::size_t>(field - 1)][alternate ? 1 : 0];
}

} // namespace

const Wording &FieldName(int field, const DesignState &state) {
    return SayingOf(field, state).Name;
}

const Wording &FieldHint(int field, const DesignState &state) {
    return SayingOf(field, state).Hint;
}

bool InFieldRange(int field, double value) {
    const FieldRule &rule = FieldRuleOf(field);
    return Within(value, rule.Lower, rule.Upper);
}

std::string FieldText(int field, const DesignState &state) {
    const FieldRule &rule = FieldRuleOf(field);
    if (const char *shown = FieldWordsOf(field, state).Shown) {
        return shown;
    }
    const double value = rule.Value(state);
    if (rule.WholeNumber) {
        return FormatInteger(static_cast<int64_t>(value));
    }
    switch (rule.WrittenAs) {
    case Written::Shortest:
        break;
    case Written::Degrees:
        return DegreesText(value);
    case Written::ThreeDecimals:
        return FormatFixed(value, 5, 3);
    }
    return FormatShortest(value);
}

Wording Refusal::Said() const {
    if (Message == nullptr) {
        return {};
    }
    Wording said = Marked(Message);
    said += Plain("\r");
    said += Sentence;
    return said;
}

std::string Refusal::Text() const {
    return Said().English();
}

Refusal ReadFieldRefusal(DesignState &state, int field, std::string_view text) {
    const FieldRule &rule = FieldRuleOf(field);
    double number = 0; // what a text that is not wholly a number leaves in the design state
    int32_t error = 0; // the reader's result code: 0 for a text that is wholly a number
    if (rule.WholeNumber) {
        int32_t whole = 0;
        error = ReadInteger(text, whole);
        number = error == 0 ? whole : 0;
    } else {
        error = ReadDecimal(text, number);
        if (error != 0) {
            number = 0;
        }
    }
    rule.Store(state, number);
    return RefusalOf(state, rule, text, error == 0);
}

const char *ReadField(DesignState &state, int field, std::string_view text) {
    return ReadFieldRefusal(state, field, text).Message;
}

void DeriveField(DesignState &state, int field) {
    FieldRuleOf(field).Derive(state);
}

void SetHelixAngle(DesignState &s, double degrees) {
    // The bound is compared with the angle in degrees, before its conversion.
    s.fH = degrees < 1e-8 ? 770 : 690;
    s.beta = degrees * std::numbers::pi / 180;
    DerivePsiD1(s);
    if (!std::isfinite(s.beta)) {
        RaiseFloatError(FloatFault::Overflow);
    }
}

void ChooseCylindrical(DesignState &s) {
    s.GearingType = CylindricalGears;
    s.z2 = DefaultWheelTeeth;
    s.Scheme = DefaultScheme;
}

void ChooseBevel(DesignState &s) {
    s.GearingType = BevelGears;
    // A straight bevel pair: the helix angle is 0, with what its field derives for it.
    SetHelixAngle(s, 0);
    s.z2 = DefaultWheelTeeth;
    s.Scheme = DefaultBevelScheme;
    s.VirtualGear = AtBackCone;
}

void ChooseMidstOfWidth(DesignState &s) {
    s.VirtualGear = AtMidstOfWidth;
}

void ChooseRack(DesignState &s) {
    s.GearingType = RackAndPinion;
    s.z2 = RackTeeth; // an infinite number of teeth
    s.Scheme = DefaultScheme;
}

void ChooseTorque(DesignState &s) {
    s.ForceInput = false;
    s.T1 = s.F2;
}

void ChooseForce(DesignState &s) {
    s.ForceInput = true;
    s.F2 = s.T1;
}

MaterialTexts TakeMaterial(std::string_view hardness, std::string_view contact,
                           std::string_view bending) {
    return {Leading(hardness, 3), Leading(contact, 4), Leading(bending, 3)};
}

void ApplyMaterial(DesignState &s, const MaterialTexts &taken) {
    s.VHV = WholeNumberOf(taken.Hardness);
    s.SigmaHlim0 = WholeNumberOf(taken.Contact);
    s.SigmaFlim0 = WholeNumberOf(taken.Bending);
    // The estimate depends on the surface hardness, so a new material can change it.
    EstimateLoadFactors(s);
}

void PickScheme(DesignState &s, int32_t scheme) {
    s.Scheme = scheme;
    s.KHbetaGiven = false;
}

} // namespace gearmod
