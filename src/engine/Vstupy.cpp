#include "Vstupy.h"

#include "FloatOps.h"
#include "NumberText.h"
#include "Vypocet.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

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

// The message when the text is no number or the value fails the field's range.
const char *Unless(bool sound, const char *message) {
    return sound ? nullptr : message;
}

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

} // namespace

// clang-format off
const std::array<FieldRule, 11> FieldRules{{
    {1, "z1", false,
     [](double v) { Design.z1 = v; },
     [](bool number) -> const char * {
         if (!number || Design.z1 < 4) return Message1a;
         return Unless(!(Design.z2 > 0 && Design.z1 > Design.z2), Message1b); },
     DerivePsiD1},
    {2, "z2", false,
     [](double v) { Design.z2 = v; },
     [](bool number) -> const char * {
         if (!number || Design.z2 < 4) return Message2a;
         return Unless(!(Design.z1 > Design.z2), Message2b); },
     Nothing},
    // Typed in degrees; held in radians once accepted.
    {3, "beta", false,
     [](double v) { Design.beta = v; },
     [](bool number) { return Unless(number && !(Design.beta < 0), Message3); },
     [] { SetHelixAngle(Design.beta); }},
    // The torque of the pinion, or the force in the rack while that is the load.
    {4, "T1", false,
     [](double v) { (Design.ForceInput ? Design.F2 : Design.T1) = v; },
     [](bool number) {
         return Design.ForceInput ? Unless(number && Design.F2 > 0, Message4b)
                                  : Unless(number && Design.T1 > 0, Message4a); },
     Nothing},
    {5, "psi_m", false,
     [](double v) { Design.psi_m = v; },
     [](bool number) { return Unless(number && Design.psi_m > 0, Message5); },
     DerivePsiD1},
    // Choosing a scheme again makes the factor an estimate again.
    {6, "Scheme", true,
     [](double v) { Design.Scheme = static_cast<int32_t>(v); },
     [](bool number) {
         return Unless(number && Design.Scheme >= 1 && Design.Scheme <= 7, Message6); },
     [] { Design.KHbetaGiven = false; }},
    // A typed factor is used unchanged from now on.
    {7, "KHbeta", false,
     [](double v) { Design.KHbeta = v; },
     [](bool number) { return Unless(number && !(Design.KHbeta < 1), Message7); },
     [] { Design.KHbetaGiven = true; }},
    {8, "KA", false,
     [](double v) { Design.KA = v; },
     [](bool number) { return Unless(number && !(Design.KA < 1), Message8); },
     Nothing},
    {9, "SigmaFlim0", false,
     [](double v) { Design.SigmaFlim0 = v; },
     [](bool number) { return Unless(number && Design.SigmaFlim0 > 0, Message9); },
     Nothing},
    {10, "SigmaHlim0", false,
     [](double v) { Design.SigmaHlim0 = v; },
     [](bool number) { return Unless(number && Design.SigmaHlim0 > 0, Message10); },
     Nothing},
    {11, "VHV", false,
     [](double v) { Design.VHV = v; },
     [](bool number) { return Unless(number && Design.VHV > 0, Message11); },
     Nothing},
}};
// clang-format on

const FieldRule &FieldRuleOf(int field) {
    if (field < 1 || field > static_cast<int>(FieldRules.size())) {
        throw std::out_of_range("no input field of this number");
    }
    return FieldRules[static_cast<std::size_t>(field - 1)];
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
    const char *refusal = rule.Refusal(Design.InputError == 0);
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
