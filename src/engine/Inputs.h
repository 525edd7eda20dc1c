#pragma once

#include "engine/Global.h"
#include "engine/Wording.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace gearmod {

// The rules by which the inputs enter the design state: what each input field reads, where it
// stores the number, which tests refuse it and what an accepted value derives; what each
// gearing type and option switch sets; what a material row and a scheme pick write. The windows
// show the outcome and call Recalculate afterwards; nothing here recalculates or shows.

// A bound of a field's range. The lower and the upper bound are types of their own, so that a
// row of the rules cannot give the one where the other belongs. An infinite value bounds
// nothing.
template <bool IsLower> struct Bound {
    double Value;
    bool Inclusive; // the bound itself is accepted
};
using LowerBound = Bound<true>;
using UpperBound = Bound<false>;
inline constexpr UpperBound Unbounded{std::numeric_limits<double>::infinity(), true};

// How a field's value must stand to another field's: the pinion has at most the wheel's
// teeth, the wheel at least the pinion's. A partner that holds no positive number yet bounds
// nothing.
enum class Order { None, AtMost, AtLeast };

// What a field is called, how its value is shown and what it is refused with, in one state of
// the window: the load field takes the pinion's torque or the force in the rack, and the
// wheel's field stands for the rack's teeth while the pinion runs on a rack.
// The words among them (the quantity, a unit in words, the message, the note) are marked for
// translation under the context "Inputs"; the symbols, glyphs, units and the text shown in place
// of the value are no words.
struct FieldWords {
    const char *Quantity = ""; // as the report's label reads: "Pinion teeth number"
    const char *Symbol = "";   // in plain letters, as the report prints it: "z1"; "" for none
    const char *Glyph = "";    // as the window draws it: "z₁"; "" for none
    const char *Unit = "";     // as the window's unit label reads: "[N·m]"; "" for none
    // A unit named in words after the unit or the glyph, marked for translation: "(Vickers)".
    const char *UnitWords = "";
    // The refusal of a text that is no number or lies outside the range; nullptr where the
    // field takes no input in this state.
    const char *Message = nullptr;
    // What an accepted value does beyond itself, or what the field holds without input; ""
    // for nothing.
    const char *Note = "";
    // The text the field shows in this state in place of its value ("oo" for the rack's
    // infinite teeth); nullptr: its value.
    const char *Shown = nullptr;
};

// How a field writes the value of its variable, where the window writes it: at start-up, on
// entering a view of the gearing type, and (the scheme and KHbeta, which a pass can change)
// after every pass. A field read as a whole number writes a plain integer ("3").
enum class Written {
    Shortest,      // the shortest text that reads back as the value: "20", "1.5"
    Degrees,       // an angle held in radians, in degrees: "0", "15"
    ThreeDecimals, // fixed-point, width 5, three decimals, as the results: "1.117"
};

// The rule of one input field, Edit<Number> of the main window: where its number goes, the
// range that it must lie in, and its words. The commits test by it, and the window's texts,
// tooltips and accessible names are made from it. Every routine works on the design state it is
// given.
struct FieldRule {
    int Number;
    bool WholeNumber = false; // read as a whole decimal integer (the scheme), else as a decimal
    Written WrittenAs = Written::Shortest;
    // Stores the number read into the design state, before any test: a refused value stays in
    // its variable until the field is committed again.
    void (*Store)(DesignState &state, double number);
    double (*Value)(const DesignState &state); // the value the field's variable holds
    LowerBound Lower;
    UpperBound Upper = Unbounded;
    Order Pairing = Order::None;
    int Partner = 0; // the field that Pairing refers to
    const char *PairingMessage = nullptr;
    FieldWords Words;
    // The state in which AlternateWords hold instead (nullptr: the field has one state).
    bool (*Alternate)(const DesignState &state) = nullptr;
    FieldWords AlternateWords = {};
    // The values that an accepted value derives, before the recalculation. May raise FloatError.
    void (*Derive)(DesignState &state) = [](DesignState &) {};
};

inline constexpr std::size_t FieldCount = 11;
extern const std::array<FieldRule, FieldCount> FieldRules;

// The rule of field 1..FieldCount.
const FieldRule &FieldRuleOf(int field);

// The words of field 1..FieldCount in the given design state.
const FieldWords &FieldWordsOf(int field, const DesignState &state);

// The field's name for assistive technology: its quantity and symbol, as the report's label.
const Wording &FieldName(int field, const DesignState &state);

// What the field takes, as its tooltip says it: the quantity with its unit, the kind of number,
// the range, the decimal point, and what a typed value does beyond itself. Made from the rule
// that the commits test by.
const Wording &FieldHint(int field, const DesignState &state);

// Whether field 1..FieldCount takes the value by its range, as its commit tests it before any
// pairing.
bool InFieldRange(int field, double value);

// The text the field shows of its variable's value, as its rule writes it.
std::string FieldText(int field, const DesignState &state);

// Which test of a field's rule refused a text, as the refusal says it beside the field's message.
enum class Reason {
    None,          // accepted
    Empty,         // nothing but blanks
    TrailingBlank, // a number with blanks after it
    DecimalComma,  // a number written with a decimal comma
    NotWhole,      // a number, but the field takes a whole number
    NotANumber,    // no number at all
    TooLarge,      // a number beyond the range that the field's reader holds
    BelowLower,    // below the lower bound of the range
    AboveUpper,    // above the upper bound
    Partner,       // against the other field of its pair: the pinion's teeth against the wheel's
};

// The refusal of a field's text: the field's message, which test refused it, and the sentence
// that says why, with what the test found (the bound, the partner's value, the number as it
// should be written): "Use a decimal point: 1.25.", "'abc' is not a number.", "It must be at
// least 4.", "The wheel has 40 teeth.".
struct Refusal {
    const char *Message = nullptr; // nullptr: the value is accepted
    Reason Why = Reason::None;
    Phrase Sentence;
    // The message followed by the sentence on a line of its own, the line broken by a single
    // carriage return, as the messages break theirs: what the refusal's box shows and a screen
    // reader reads. Empty when accepted.
    Wording Said() const;
    std::string Text() const; // the same in English
};

// Reads a field's text as its rule says, stores the number (0 for a text that is not wholly a
// number) into the design state and tests it. Returns the refusal (no message when the value is
// accepted).
Refusal ReadFieldRefusal(DesignState &state, int field, std::string_view text);
// The same, giving only the refusal's message, or nullptr when the value is accepted.
const char *ReadField(DesignState &state, int field, std::string_view text);

// The derived values of an accepted field (see FieldRule::Derive).
void DeriveField(DesignState &state, int field);

// The helix angle in degrees: fH by the bound of 1e-8 degrees, the angle in radians and
// psi_d1. An angle too large to convert is held as the infinite radians it gives, with psi_d1
// derived from it, and raises the overflow; every pass then fails on it until a sound angle is
// set.
void SetHelixAngle(DesignState &state, double degrees);

// The gearing type and option switches. Each writes what its switch sets; the torque of the
// pinion is chosen by ChooseTorque, which every gearing type switch runs as well.
void ChooseCylindrical(DesignState &state);
void ChooseBevel(DesignState &state); // also the virtual gear at the back cone
void ChooseMidstOfWidth(DesignState &state);
void ChooseRack(DesignState &state);
void ChooseTorque(DesignState &state); // the number in the load field is taken over as the torque
void ChooseForce(DesignState &state);  // ... and as the force in the rack

// The texts that a material row gives to the main window's fields: the leading characters of
// its surface hardness (3), fatigue contact limit (4) and fatigue bending limit (3); a shorter
// text is taken whole, so that a hardness range gives its lower bound.
struct MaterialTexts {
    std::string Hardness;
    std::string Contact;
    std::string Bending;
};
MaterialTexts TakeMaterial(std::string_view hardness, std::string_view contact,
                           std::string_view bending);

// Applies a material row's taken texts: the three values, the estimate of KHbeta unless it is
// given (a new hardness can change it), KF and KH. May raise FloatError.
void ApplyMaterial(DesignState &state, const MaterialTexts &taken);

// A scheme picked from the drawing: a factor KHbeta typed for the old scheme gives way to the
// estimate, also when the same scheme is picked again.
void PickScheme(DesignState &state, int32_t scheme);

} // namespace gearmod
