#include "engine/Inputs.h"

#include "engine/FloatOps.h"
#include "engine/NumberText.h"
#include "engine/Vypocet.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <stdexcept>

namespace gearmod {

namespace {

// The refusal messages; a two-line message breaks its line with a single carriage return.
constexpr const char *Message1a = "Invalid input for the number teeth of the pinion z1.";
constexpr const char *Message1b =
    "Pinion teeth number must be less (or equal) then teeth number of wheel.";
constexpr const char *Message2a = "Invalid input for the number teeth of the wheel z2.";
constexpr const char *Message2b =
    "Wheel teeth number must not be less then teeth number of pinion.";
constexpr const char *Message3 = "Invalid input for the helix angle beta at reference cylinder. "
                                 "\rIt must be given in decimal form.";
constexpr const char *Message4a = "Invalid input for the torque moment.";
constexpr const char *Message4b = "Invalid input for the force in the rack.";
constexpr const char *Message5 = "Invalid input for the facewidth ratio.";
constexpr const char *Message6 =
    "Invalid input for the scheme number. \rUse integer number from 1 to 7.";
constexpr const char *Message7 =
    "Face load distribution factor KHbeta \rmust be equal or greater then 1.";
constexpr const char *Message8 = "Application factor KA \rmust be equal or greater then 1.";
constexpr const char *Message9 = "Fatigue bending limit of pinion Sigma0Flimb must be positive.";
constexpr const char *Message10 = "Fatigue contact limit of pinion Sigma0Hlim must be positive.";
constexpr const char *Message11 = "Surface hardness of pinion VHV (Vickers) must be positive. ";

void Nothing() {}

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

constexpr Bound AtLeast(double value) {
    return {value, true};
}
constexpr Bound Above(double value) {
    return {value, false};
}

// The words of a field that has no further state.
constexpr FieldWords NoWords{"", "", "", "", nullptr, ""};

bool Within(double value, const Bound &lower, const Bound &upper) {
    const bool aboveLower = lower.Inclusive ? !(value < lower.Value) : value > lower.Value;
    const bool belowUpper = upper.Inclusive ? !(value > upper.Value) : value < upper.Value;
    return aboveLower && belowUpper;
}

// The first test of the rule that refuses the value held, or nullptr when it passes them all.
const char *RefusalOf(const FieldRule &rule, bool isNumber) {
    const double value = rule.Value();
    if (!isNumber || !Within(value, rule.Lower, rule.Upper)) {
        // A state in which the field takes no input still refuses by the field's own words.
        const char *message = FieldWordsOf(rule.Number).Message;
        return message != nullptr ? message : rule.Words.Message;
    }
    if (rule.Pairing != Order::None) {
        const double partner = FieldRuleOf(rule.Partner).Value();
        const bool refused = rule.Pairing == Order::AtMost ? partner > 0 && value > partner
                                                           : partner > 0 && partner > value;
        if (refused) {
            return rule.PairingMessage;
        }
    }
    return nullptr;
}

// A bound as the tooltips write it: the shortest form, with a decimal point whatever the
// locale.
std::string BoundText(double value) {
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    return {text.data(), written.ptr};
}

std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        if (part.empty()) {
            continue;
        }
        if (!text.empty()) {
            text += ' ';
        }
        text += part;
    }
    return text;
}

} // namespace

// clang-format off
const std::array<FieldRule, 11> FieldRules{{
    {1, "z1", false,
     [](double v) { Design.z1 = v; }, [] { return Design.z1; },
     AtLeast(4), Unbounded, Order::AtMost, 2, Message1b,
     {"Pinion teeth number", "z1", "z₁", "", Message1a, ""},
     nullptr, NoWords,
     DerivePsiD1},
    // While the pinion runs on a rack, the field shows the rack's infinite number of teeth.
    {2, "z2", false,
     [](double v) { Design.z2 = v; }, [] { return Design.z2; },
     AtLeast(4), Unbounded, Order::AtLeast, 1, Message2b,
     {"Wheel teeth number", "z2", "z₂", "", Message2a, ""},
     [] { return Design.GearingType == RackAndPinion; },
     {"Rack teeth number", "", "", "", nullptr, "infinite, shown as oo; the field takes no input for a rack."},
     Nothing},
    // Typed in degrees; held in radians once accepted.
    {3, "beta", false,
     [](double v) { Design.beta = v; }, [] { return Design.beta; },
     AtLeast(0), Unbounded, Order::None, 0, nullptr,
     {"Helix angle", "β", "β", "[°]", Message3, ""},
     nullptr, NoWords,
     [] { SetHelixAngle(Design.beta); }},
    // The torque of the pinion, or the force in the rack while that is the load.
    {4, "T1", false,
     [](double v) { (Design.ForceInput ? Design.F2 : Design.T1) = v; },
     [] { return Design.ForceInput ? Design.F2 : Design.T1; },
     Above(0), Unbounded, Order::None, 0, nullptr,
     {"Torque in the pinion", "T1", "T₁", "[N·m]", Message4a, ""},
     [] { return Design.ForceInput; },
     {"Force in the rack", "F2", "F₂", "[N]", Message4b, ""},
     Nothing},
    {5, "psi_m", false,
     [](double v) { Design.psi_m = v; }, [] { return Design.psi_m; },
     Above(0), Unbounded, Order::None, 0, nullptr,
     {"Facewidth ratio", "b/m", "ψm = b/mn", "", Message5, ""},
     nullptr, NoWords,
     DerivePsiD1},
    // Choosing a scheme again makes the factor an estimate again.
    {6, "Scheme", true,
     [](double v) { Design.Scheme = static_cast<int32_t>(v); }, [] { return static_cast<double>(Design.Scheme); },
     AtLeast(1), AtLeast(7), Order::None, 0, nullptr,
     {"Scheme number", "", "", "", Message6, "A scheme typed or picked makes KHβ an estimate again."},
     nullptr, NoWords,
     [] { Design.KHbetaGiven = false; }},
    // A typed factor is used unchanged from now on.
    {7, "KHbeta", false,
     [](double v) { Design.KHbeta = v; }, [] { return Design.KHbeta; },
     AtLeast(1), Unbounded, Order::None, 0, nullptr,
     {"Face load distribution factor", "KHbeta", "KHβ", "", Message7,
      "A typed value stays fixed; a scheme typed or picked makes it an estimate again."},
     nullptr, NoWords,
     [] { Design.KHbetaGiven = true; }},
    {8, "KA", false,
     [](double v) { Design.KA = v; }, [] { return Design.KA; },
     AtLeast(1), Unbounded, Order::None, 0, nullptr,
     {"Application factor", "KA", "KA", "", Message8, ""},
     nullptr, NoWords,
     Nothing},
    {9, "SigmaFlim0", false,
     [](double v) { Design.SigmaFlim0 = v; }, [] { return Design.SigmaFlim0; },
     Above(0), Unbounded, Order::None, 0, nullptr,
     {"Fatigue bending limit", "", "σ⁰Flimb", "[MPa]", Message9, ""},
     nullptr, NoWords,
     Nothing},
    {10, "SigmaHlim0", false,
     [](double v) { Design.SigmaHlim0 = v; }, [] { return Design.SigmaHlim0; },
     Above(0), Unbounded, Order::None, 0, nullptr,
     {"Fatigue contact limit", "", "σ⁰Hlim", "[MPa]", Message10, ""},
     nullptr, NoWords,
     Nothing},
    {11, "VHV", false,
     [](double v) { Design.VHV = v; }, [] { return Design.VHV; },
     Above(0), Unbounded, Order::None, 0, nullptr,
     {"Surface hardness", "VHV", "VHV", "(Vickers)", Message11, ""},
     nullptr, NoWords,
     Nothing},
}};
// clang-format on

const FieldRule &FieldRuleOf(int field) {
    if (field < 1 || field > static_cast<int>(FieldRules.size())) {
        throw std::out_of_range("no input field of this number");
    }
    return FieldRules[static_cast<std::size_t>(field - 1)];
}

const FieldWords &FieldWordsOf(int field) {
    const FieldRule &rule = FieldRuleOf(field);
    return rule.Alternate != nullptr && rule.Alternate() ? rule.AlternateWords : rule.Words;
}

std::string FieldName(int field) {
    const FieldWords &words = FieldWordsOf(field);
    return Joined({words.Quantity, words.Symbol});
}

std::string FieldHint(int field) {
    const FieldRule &rule = FieldRuleOf(field);
    const FieldWords &words = FieldWordsOf(field);
    // The quantity on a line of its own, then the range, then what a value does beyond itself.
    std::string hint = Joined({words.Quantity, words.Glyph, words.Unit}) + ":\n";
    if (words.Message == nullptr) {
        return hint + words.Note;
    }
    hint += rule.WholeNumber ? "whole number" : "whole or decimal number";
    hint +=
        (rule.Lower.Inclusive ? ", at least " : ", greater than ") + BoundText(rule.Lower.Value);
    if (rule.Upper.Value != Unbounded.Value) {
        hint +=
            (rule.Upper.Inclusive ? ", at most " : ", less than ") + BoundText(rule.Upper.Value);
    }
    if (rule.Pairing != Order::None) {
        hint += rule.Pairing == Order::AtMost ? ", at most " : ", at least ";
        hint += FieldRuleOf(rule.Partner).Words.Glyph;
    }
    hint += rule.WholeNumber ? "." : "; decimal point, not comma.";
    return *words.Note != '\0' ? hint + '\n' + words.Note : hint;
}

const char *ReadField(int field, std::string_view text) {
    const FieldRule &rule = FieldRuleOf(field);
    double number = 0; // what a text that is not wholly a number leaves in the design state
    if (rule.WholeNumber) {
        int32_t whole = 0;
        Design.InputError = ReadInteger(text, whole);
        number = Design.InputError == 0 ? whole : 0;
    } else {
        Design.InputError = ReadDecimal(text, number);
        if (Design.InputError != 0) {
            number = 0;
        }
    }
    rule.Store(number);
    const char *refusal = RefusalOf(rule, Design.InputError == 0);
    if (refusal != nullptr) {
        Design.InputError = 1;
    }
    return refusal;
}

void DeriveField(int field) {
    FieldRuleOf(field).Derive();
}

void SetHelixAngle(double degrees) {
    // The bound is compared with the angle in degrees, before its conversion.
    Design.fH = degrees < 1e-8 ? 770 : 690;
    Design.beta = degrees * std::numbers::pi / 180;
    DerivePsiD1();
    if (!std::isfinite(Design.beta)) {
        RaiseFloatError(FloatFault::Overflow);
    }
}

void ChooseCylindrical() {
    Design.GearingType = CylindricalGears;
    Design.z2 = 40;
    Design.Scheme = 3;
}

void ChooseBevel() {
    Design.GearingType = BevelGears;
    // A straight bevel pair: the helix angle is 0, with what its field derives for it.
    SetHelixAngle(0);
    Design.z2 = 40;
    Design.Scheme = 1;
    Design.VirtualGear = AtBackCone;
}

void ChooseMidstOfWidth() {
    Design.VirtualGear = AtMidstOfWidth;
}

void ChooseRack() {
    Design.GearingType = RackAndPinion;
    Design.z2 = RackTeeth; // an infinite number of teeth
    Design.Scheme = 3;
}

void ChooseTorque() {
    Design.ForceInput = false;
    Design.T1 = Design.F2;
}

void ChooseForce() {
    Design.ForceInput = true;
    Design.F2 = Design.T1;
}

MaterialTexts TakeMaterial(std::string_view hardness, std::string_view contact,
                           std::string_view bending) {
    return {Leading(hardness, 3), Leading(contact, 4), Leading(bending, 3)};
}

void ApplyMaterial(uint16_t row, const MaterialTexts &taken) {
    Design.MaterialRow = row;
    Design.VHV = WholeNumberOf(taken.Hardness);
    Design.SigmaHlim0 = WholeNumberOf(taken.Contact);
    Design.SigmaFlim0 = WholeNumberOf(taken.Bending);
    // The estimate depends on the surface hardness, so a new material can change it.
    EstimateLoadFactors();
}

void PickScheme(int32_t scheme) {
    Design.Scheme = scheme;
    Design.KHbetaGiven = false;
}

} // namespace gearmod
