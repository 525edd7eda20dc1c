#pragma once

#include "engine/Presentation.h"

#include <QtGlobal>

#include <array>

namespace gearmod {

// The main window as data: every control with its name, caption, place and letters (the
// geometry table), the result rows set on their baselines, the formula pictures and sketches,
// what assistive technology reads for the controls whose captions do not say it all, and which
// label shows which result. TForm1 makes the window from these tables; its views are in
// NavrhViews.h.

// What a control of the window lies on: the window itself or one of its panels.
enum class Holder { Form, Panel1, Panel2, Panel3, Panel4 };

// The letter sizes of the window. Everything not named otherwise is in the 11-pixel sans; the
// input fields and the gearing type buttons use it in bold. The glyphs of the input rows have
// 13-pixel bold main letters with 8-pixel indices, the sigma of the bending limit is drawn a
// little larger, as it stands before a long index.
enum class Face { Plain, Bold, Letter, Index, Sigma, Title, Value, SmallValue };

enum class Kind { Label, Edit, Radio, Button, Panel };

// One control of the window: Kind and number give its name ("Label", "Edit", "RadioButton",
// "Button", "Panel" followed by the number). A width or height of 0 lets a label take the
// size of its text, as the labels grow with their texts.
struct ControlRow {
    Kind kind;
    int number;
    const char *caption;
    int x, y, w, h;
    Face face;
    Holder parent;
};

// The glyph of each input row stands left of its field with its main letter's baseline on the
// baseline of the field's text (15 pixels below the field's top); indices sit 3 pixels lower,
// the superscript 0 of the fatigue limits 6 (7 beside the larger sigma) higher. Panels come
// before the controls they hold.
// clang-format off
inline constexpr std::array Controls{
    //         kind           n  caption                          x    y    w    h  face              on
    ControlRow{Kind::Label,   3, "Gearing type",                 13,   6,   0,   0, Face::Plain,      Holder::Form},
    ControlRow{Kind::Radio,   1, "&Cylindrical",                 13,  27,  78,  17, Face::Bold,       Holder::Form},
    ControlRow{Kind::Radio,   2, "&Bevel",                       13,  49,  78,  17, Face::Bold,       Holder::Form},
    ControlRow{Kind::Radio,   5, "&Rack",                        13,  71,  78,  17, Face::Bold,       Holder::Form},

    ControlRow{Kind::Panel,   1, "",                             92,   0, 129,  73, Face::Plain,      Holder::Form},
    ControlRow{Kind::Label,  16, "Virtual gear",                  8,   5,   0,   0, Face::Plain,      Holder::Panel1},
    ControlRow{Kind::Radio,   3, "At &back cone",                 4,  24, 122,  17, Face::Plain,      Holder::Panel1},
    ControlRow{Kind::Radio,   4, "At  midst of the &width",       4,  47, 124,  17, Face::Plain,      Holder::Panel1},
    ControlRow{Kind::Panel,   4, "",                             92,   0, 129,  73, Face::Plain,      Holder::Form},
    ControlRow{Kind::Label,  50, "Load input",                    8,   5,   0,   0, Face::Plain,      Holder::Panel4},
    ControlRow{Kind::Radio,   6, "&Torque of the pinion",         4,  24, 122,  17, Face::Plain,      Holder::Panel4},
    ControlRow{Kind::Radio,   7, "&Force in the rack",            4,  47, 122,  17, Face::Plain,      Holder::Panel4},

    ControlRow{Kind::Edit,    1, "",                             51,  97,  55,  21, Face::Bold,       Holder::Form},
    ControlRow{Kind::Label,  17, "z",                            12, 100,   0,   0, Face::Letter,     Holder::Form},
    ControlRow{Kind::Label,  20, "1",                            19, 108,   0,   0, Face::Index,      Holder::Form},
    ControlRow{Kind::Edit,    2, "",                             51, 119,  55,  21, Face::Bold,       Holder::Form},
    ControlRow{Kind::Label,  19, "z",                            12, 122,   0,   0, Face::Letter,     Holder::Form},
    ControlRow{Kind::Label,  18, "2",                            19, 130,   0,   0, Face::Index,      Holder::Form},
    ControlRow{Kind::Edit,    3, "",                             51, 141,  55,  21, Face::Bold,       Holder::Form},
    ControlRow{Kind::Label,  21, "β",                            12, 144,   0,   0, Face::Letter,     Holder::Form},
    ControlRow{Kind::Label,  22, "m",                            20, 152,   0,   0, Face::Index,      Holder::Form},
    ControlRow{Kind::Label,  41, "[°]",                         107, 146,   0,   0, Face::Plain,      Holder::Form},
    ControlRow{Kind::Edit,    4, "",                             51, 163,  55,  21, Face::Bold,       Holder::Form},
    ControlRow{Kind::Label,  23, "T",                            12, 166,   0,   0, Face::Letter,     Holder::Form},
    ControlRow{Kind::Label,  24, "1",                            20, 174,   0,   0, Face::Index,      Holder::Form},
    ControlRow{Kind::Label,  42, "[N·m]",                       107, 168,   0,   0, Face::Plain,      Holder::Form},
    ControlRow{Kind::Edit,    5, "",                             51, 185,  55,  21, Face::Bold,       Holder::Form},
    ControlRow{Kind::Label,  25, "ψ",                            12, 188,   0,   0, Face::Letter,     Holder::Form},
    ControlRow{Kind::Label,  26, "m",                            22, 196,   0,   0, Face::Index,      Holder::Form},
    ControlRow{Kind::Button,  2, "Help",                        148, 185,  46,  20, Face::Plain,      Holder::Form},
    ControlRow{Kind::Edit,    6, "",                             51, 207,  55,  21, Face::Bold,       Holder::Form},
    ControlRow{Kind::Label,  27, "Scheme",                        7, 212,   0,   0, Face::Plain,      Holder::Form},
    ControlRow{Kind::Button,  3, "Choose",                      148, 207,  46,  20, Face::Plain,      Holder::Form},
    ControlRow{Kind::Edit,    7, "",                             51, 229,  55,  21, Face::Bold,       Holder::Form},
    ControlRow{Kind::Label,  28, "K",                            12, 232,   0,   0, Face::Letter,     Holder::Form},
    ControlRow{Kind::Label,  29, "H",                            22, 240,   0,   0, Face::Index,      Holder::Form},
    ControlRow{Kind::Label,  30, "β",                            28, 240,   0,   0, Face::Index,      Holder::Form},
    ControlRow{Kind::Button,  4, "Help",                        148, 229,  46,  20, Face::Plain,      Holder::Form},
    ControlRow{Kind::Edit,    8, "",                             51, 251,  55,  21, Face::Bold,       Holder::Form},
    ControlRow{Kind::Label,  31, "K",                            12, 254,   0,   0, Face::Letter,     Holder::Form},
    ControlRow{Kind::Label,  32, "A",                            22, 262,   0,   0, Face::Index,      Holder::Form},
    ControlRow{Kind::Button,  5, "Help",                        148, 251,  46,  20, Face::Plain,      Holder::Form},
    ControlRow{Kind::Edit,    9, "",                             51, 273,  55,  21, Face::Bold,       Holder::Form},
    ControlRow{Kind::Label,  33, "σ",                            10, 274,   0,   0, Face::Sigma,      Holder::Form},
    ControlRow{Kind::Label,  35, "0",                            21, 274,   0,   0, Face::Index,      Holder::Form},
    ControlRow{Kind::Label,  34, "Flimb",                        21, 284,   0,   0, Face::Index,      Holder::Form},
    ControlRow{Kind::Label,  43, "[MPa]",                       107, 278,   0,   0, Face::Plain,      Holder::Form},
    ControlRow{Kind::Button,  6, "Choose",                      148, 273,  46,  20, Face::Plain,      Holder::Form},
    ControlRow{Kind::Edit,   10, "",                             51, 295,  55,  21, Face::Bold,       Holder::Form},
    ControlRow{Kind::Label,  36, "σ",                            10, 298,   0,   0, Face::Letter,     Holder::Form},
    ControlRow{Kind::Label,  38, "0",                            19, 297,   0,   0, Face::Index,      Holder::Form},
    ControlRow{Kind::Label,  37, "Hlim",                         19, 306,   0,   0, Face::Index,      Holder::Form},
    ControlRow{Kind::Label,  44, "[MPa]",                       107, 300,   0,   0, Face::Plain,      Holder::Form},
    ControlRow{Kind::Button,  7, "Choose",                      148, 295,  46,  20, Face::Plain,      Holder::Form},
    ControlRow{Kind::Edit,   11, "",                             51, 318,  55,  21, Face::Bold,       Holder::Form},
    ControlRow{Kind::Label,  39, "V",                            12, 321,   0,   0, Face::Letter,     Holder::Form},
    ControlRow{Kind::Label,  40, "HV",                           21, 329,   0,   0, Face::Index,      Holder::Form},
    ControlRow{Kind::Button,  1, "Choose",                      148, 318,  46,  20, Face::Plain,      Holder::Form},

    ControlRow{Kind::Button,  8, "&Print",                       11, 355,  50,  25, Face::Plain,      Holder::Form},
    ControlRow{Kind::Button, 10, "&Modules",                     82, 355,  50,  25, Face::Plain,      Holder::Form},
    ControlRow{Kind::Button,  9, "&End",                        153, 355,  50,  25, Face::Plain,      Holder::Form},

    ControlRow{Kind::Label,  12, "m  =",                         41, 393,   0,   0, Face::Letter,     Holder::Form},
    ControlRow{Kind::Label,  13, "n",                            53, 401,   0,   0, Face::Index,      Holder::Form},
    ControlRow{Kind::Label,  14, "",                             72, 390,   0,   0, Face::Value,      Holder::Form},
    ControlRow{Kind::Label,  15, "[mm]",                        143, 395,   0,   0, Face::Plain,      Holder::Form},
    ControlRow{Kind::Label,  45, "Width b =",                    40, 421,   0,   0, Face::Plain,      Holder::Form},
    ControlRow{Kind::Label,  47, "",                             92, 419,   0,   0, Face::SmallValue, Holder::Form},
    ControlRow{Kind::Label,  48, "[mm]",                        143, 421,   0,   0, Face::Plain,      Holder::Form},

    ControlRow{Kind::Panel,   2, "",                            223,   0, 225, 421, Face::Plain,      Holder::Form},
    ControlRow{Kind::Label,   1, "BENDING",                      69,   8,   0,   0, Face::Title,      Holder::Panel2},
    ControlRow{Kind::Label,  46, "0.000",                       169, 259,   0,   0, Face::SmallValue, Holder::Panel2},
    ControlRow{Kind::Label,   4, "m         =",                  30, 388,   0,   0, Face::Letter,     Holder::Panel2},
    ControlRow{Kind::Label,   5, "n bend",                       42, 396,   0,   0, Face::Index,      Holder::Panel2},
    ControlRow{Kind::Label,   6, "",                             87, 385,   0,   0, Face::Value,      Holder::Panel2},
    ControlRow{Kind::Label,   7, "[mm]",                        142, 390,   0,   0, Face::Plain,      Holder::Panel2},

    ControlRow{Kind::Panel,   3, "",                            452,   0, 218, 421, Face::Plain,      Holder::Form},
    ControlRow{Kind::Label,   2, "CONTACT",                      63,   8,   0,   0, Face::Title,      Holder::Panel3},
    ControlRow{Kind::Label,   8, "m         =",                  30, 388,   0,   0, Face::Letter,     Holder::Panel3},
    ControlRow{Kind::Label,   9, "n cont.",                      42, 396,   0,   0, Face::Index,      Holder::Panel3},
    ControlRow{Kind::Label,  10, "",                             87, 385,   0,   0, Face::Value,      Holder::Panel3},
    ControlRow{Kind::Label,  11, "[mm]",                        142, 390,   0,   0, Face::Plain,      Holder::Panel3},
};
// clang-format on

// The result rows: the symbol with its "=", its subscript, the value and the unit. The value and
// the unit stand on the symbol's baseline whatever the sizes of their letters.
struct ResultRow {
    int symbol;
    int subscript; // 0: none
    int value;
    int unit;
};
// clang-format off
inline constexpr std::array ResultRows{
    //        symbol subscript value unit (the numbers of their labels)
    ResultRow{12,    13,       14,   15},  // m n, the module
    ResultRow{ 4,     5,        6,    7},  // m n bend
    ResultRow{ 8,     9,       10,   11},  // m n cont.
    ResultRow{45,     0,       47,   48},  // the width b
};
// clang-format on
// The clear space between the ink of a subscript and the "=" after it, in pixels.
inline constexpr qreal SubscriptClearance = 3;

// The formulas of the virtual gear at the midst of the width, read in words; both panels show
// them.
inline constexpr const char *MidstWords =
    "psi dvm1 equals psi m over z1 times cos delta 1 over, 1 minus 0.5 psi L; m nm equals d vm1 "
    "over z v1; m n equals m nm over, 1 minus 0.5 psi L";

// The formula pictures and the sketches. The pictures of one result panel lie on top of each
// other and the gearing type decides which are shown. A width of 0 takes the drawing's own size;
// the sketches are stretched to the size given. Image12 repeats the picture of Image11.
struct PictureRow {
    int number;
    const char *drawing;
    int x, y, w, h;
    Holder parent;
    const char *words; // what assistive technology reads for it
};
// clang-format off
inline constexpr std::array Pictures{
    //          n  drawing      x    y    w   h  on, then what assistive technology reads for it
    PictureRow{ 1, "Image1",   35,  36,   0,  0, Holder::Panel2,
        "m n equals f F times the cube root of K F times T1 over psi m times z1 times sigma FP"},
    PictureRow{ 2, "Image2",   20,  38,   0,  0, Holder::Panel3,
        "d1 equals f H times the cube root of K H times T1 over psi d1 times sigma HP squared, "
        "times u plus 1 over u"},
    PictureRow{ 3, "Image3",   36,  35,   0,  0, Holder::Panel2,
        "m n equals f F times the cube root of K F times T v1 over psi m times z v1 times sigma FP"},
    PictureRow{ 4, "Image4",   13,  41,   0,  0, Holder::Panel3,
        "d v1 equals f H times the cube root of K H times T v1 over psi dv1 times sigma HP "
        "squared, times u v plus 1 over u v"},
    PictureRow{ 5, "Image5",   30,  35,   0,  0, Holder::Panel2,
        "m nm equals f F times the cube root of K F times T vm1 over psi mm times z v1 times "
        "sigma FP"},
    PictureRow{ 6, "Image6",    6,  40,   0,  0, Holder::Panel3,
        "d vm1 equals f H times the cube root of K H times T vm1 over psi dvm1 times sigma HP "
        "squared, times u v plus 1 over u v"},
    PictureRow{ 7, "Image7",   36, 106,   0,  0, Holder::Panel2,
        "f F equals 18; K F equals K A times K H beta; sigma FP equals 0.6 times sigma 0 F lim b"},
    PictureRow{ 8, "Image8",   22, 106,   0,  0, Holder::Panel3,
        "f H equals 770 for beta 0 degrees, 690 for beta above 0 degrees; K H equals K A times "
        "K H beta; sigma HP equals 0.8 times sigma 0 H lim; psi d1 equals psi m times cos beta "
        "over z1; u equals z2 over z1; m n equals d1 times cos beta over z1"},
    PictureRow{ 9, "Image9",   36, 106,   0,  0, Holder::Panel2,
        "delta 1 equals 90 degrees minus arc tangent of z2 over z1; z v1 equals z1 over cos "
        "delta 1; T v1 equals T1 over cos delta 1 times, 1 minus 0.5 psi L; psi L equals psi m "
        "times 2 sin delta 1 over z1, the cone facewidth ratio"},
    PictureRow{10, "Image10",  22, 106,   0,  0, Holder::Panel3,
        "d v1 equals d1 over cos delta 1; psi dv1 equals psi m over z1; u v equals u squared; "
        "m n equals d v1 over z1"},
    PictureRow{11, "Image11",  36, 106,   0,  0, Holder::Panel2, MidstWords},
    PictureRow{12, "Image11",  22, 106,   0,  0, Holder::Panel3, MidstWords},
    PictureRow{13, "Image13", 136,  79,  59, 76, Holder::Form,
        "Sketch of a pinion above a larger wheel, the torque T1 at the pinion"},
    PictureRow{14, "Image14", 110,  78, 104, 78, Holder::Form,
        "Sketch of a bevel gear pair, the torque T1 at the pinion's shaft"},
    PictureRow{15, "Image15", 117,  77,  97, 78, Holder::Form,
        "Sketch of a pinion on a rack, the torque T1 at the pinion and the force F2 along the "
        "rack"},
};
// clang-format on

// What assistive technology reads for the controls whose captions do not say it all: a button
// with the window it opens or what it does, a switch with its group. The input fields and the
// results are named by the engine's presentation of them.
struct SpokenRow {
    const char *control;
    const char *name;        // nullptr: the caption is the name
    const char *description; // nullptr: none
};
// clang-format off
inline constexpr std::array Spoken{
    //        control         name                                               description
    SpokenRow{"RadioButton1", nullptr,                                           "Gearing type"},
    SpokenRow{"RadioButton2", nullptr,                                           "Gearing type"},
    SpokenRow{"RadioButton5", nullptr,                                           "Gearing type"},
    SpokenRow{"RadioButton3", nullptr,                                           "Virtual gear"},
    SpokenRow{"RadioButton4", "At midst of the width",                           "Virtual gear"},
    SpokenRow{"RadioButton6", nullptr,                                           "Load input"},
    SpokenRow{"RadioButton7", nullptr,                                           "Load input"},
    SpokenRow{"Panel1",       "Virtual gear",                                    nullptr},
    SpokenRow{"Panel4",       "Load input",                                      nullptr},
    SpokenRow{"Panel2",       "Bending",                                         nullptr},
    SpokenRow{"Panel3",       "Contact",                                         nullptr},
    SpokenRow{"Button1",      "Choose: opens the material table for the surface hardness", nullptr},
    SpokenRow{"Button6",      "Choose: opens the material table for the fatigue bending limit", nullptr},
    SpokenRow{"Button7",      "Choose: opens the material table for the fatigue contact limit", nullptr},
    SpokenRow{"Button3",      "Choose: opens the transmission scheme picker",    nullptr},
    SpokenRow{"Button2",      "Help: opens the help on the facewidth ratio",     nullptr},
    SpokenRow{"Button4",      "Help: opens the help on the factor KHbeta",       nullptr},
    SpokenRow{"Button5",      "Help: opens the help on the application factor KA", nullptr},
    SpokenRow{"Button8",      "Print: prints the report on the default printer", nullptr},
    SpokenRow{"Button10",     "Modules: shows the table of normal modules",      nullptr},
    SpokenRow{"Button9",      "End: ends the program",                           nullptr},
};
// clang-format on

// The labels that assistive technology does not read, as the names of what they stand beside
// say them: the glyphs of the input rows (the fields' names), and the symbols, subscripts and
// units of the result rows (the results' readings).
// clang-format off
inline constexpr std::array UnreadLabels{
     4,  5,  7,                                                     // m n bend [mm]
     8,  9, 11,                                                     // m n cont. [mm]
    12, 13, 15,                                                     // m n [mm]
    45, 48,                                                         // Width b = [mm]
    17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, // the glyphs z1 .. KA
    33, 34, 35, 36, 37, 38, 39, 40,                                 // sigma0 Flimb .. VHV
};
// clang-format on

// The labels that show the results, by the role of what they show (Present gives each its
// text, tooltip, name and description).
struct ResultLabel {
    Role Shows;
    const char *Label;
};
// clang-format off
inline constexpr std::array<ResultLabel, RoleCount> ResultLabels{{
    // shows                     label
    {Role::ModuleFromBending,  "Label6"},
    {Role::ModuleFromContact,  "Label10"},
    {Role::Module,             "Label14"},
    {Role::FaceWidth,          "Label47"},
    {Role::ConeFacewidthRatio, "Label46"},
}};
// clang-format on

} // namespace gearmod
