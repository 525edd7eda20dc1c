#pragma once

// The fields' messages as the program words them, written down here apart from the engine's
// own, so that the engine's tests hold the engine to the texts and not to themselves.
namespace gearmod::test {

constexpr const char *Message1a = "Invalid input for the number teeth of the pinion z1.";
constexpr const char *Message1b =
    "Pinion teeth number must be less (or equal) then teeth number of wheel.";
constexpr const char *Message2a = "Invalid input for the number teeth of the wheel z2.";
constexpr const char *Message2b =
    "Wheel teeth number must not be less then teeth number of pinion.";
constexpr const char *Message3 =
    "Invalid input for the helix angle beta at reference cylinder. \rIt must be given in "
    "decimal form.";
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

} // namespace gearmod::test
