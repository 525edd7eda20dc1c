#pragma once

#include "app/window/NavrhViews.h"
#include "engine/Inputs.h"
#include "engine/Presentation.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstddef>

namespace gearmod::controls {

// The main window as data: one row for every control, with its name, caption, place and letters,
// its place in the order of Tab, the views that show it, what it is bound to (a field's rule, a
// result's role, the field whose glyph a label draws), what assistive technology reads for it and
// its step in ShowResults. TForm1 makes the window from this table; everything the window keeps
// of its controls (their names, the tab order, the views, the bindings, the labels a reader is
// not told, the pointers to them) is derived from it, and the checks at the end of this header
// refuse a table in which a control is missing, doubled or bound twice. Its names stand in a
// namespace of their own, apart from those of the program and of the tests.

// What a control of the window lies on: the window itself or one of its panels (Panel<n>).
enum class Holder { Form, Panel1, Panel2, Panel3, Panel4 };
inline constexpr std::size_t PanelCount = static_cast<std::size_t>(Holder::Panel4);

// The input fields, by the number of their rule in the engine: field n is Edit<n>.
enum class Field {
    PinionTeeth = 1,
    WheelTeeth,
    HelixAngle,
    Load,
    FacewidthRatio,
    Scheme,
    KHbeta,
    KA,
    BendingLimit,
    ContactLimit,
    Hardness,
};

// The gearing type and option switches: switch n is RadioButton<n>.
enum class Switch { Cylindrical = 1, Bevel, AtBackCone, AtMidst, Rack, Torque, Force };
inline constexpr std::size_t SwitchCount = static_cast<std::size_t>(Switch::Force);

// The buttons: button n is Button<n>.
enum class Button {
    ChooseHardness = 1,
    HelpFacewidthRatio,
    ChooseScheme,
    HelpKHbeta,
    HelpKA,
    ChooseBendingLimit,
    ChooseContactLimit,
    Print,
    End,
    Modules,
};
inline constexpr std::size_t ButtonCount = static_cast<std::size_t>(Button::Modules);

// The letter sizes of the window. Everything not named otherwise is in the 11-pixel sans; the
// input fields and the gearing type buttons use it in bold. The glyphs of the input rows have
// 13-pixel bold main letters with 8-pixel indices, the sigma of the bending limit is drawn a
// little larger, as it stands before a long index.
enum class Face { Plain, Bold, Letter, Index, Sigma, Title, Value, SmallValue };

// A control's kind gives its name: "Label", "Edit", "RadioButton", "Button", "Panel" or "Image"
// followed by its number.
enum class Kind { Label, Edit, Radio, Button, Panel, Picture };

// What a label stands for. The glyph of an input row (its letters and indices) and the symbol,
// subscript and unit of a result row are not read by assistive technology: the field's name and
// the result's reading say them.
enum class Part {
    None,
    Letter,     // a main letter of a field's glyph
    Index,      // an index of a field's glyph
    FieldUnit,  // the unit of a field
    Symbol,     // the symbol of a result row, with its "="
    Subscript,  // its subscript
    Value,      // the value of a result
    ResultUnit, // the unit of a result row
};

// One control of the window. A width or height of 0 lets a label take the size of its text, as
// the labels grow with their texts, and a picture the size of its drawing. The rows are made by
// the functions below and completed by the members that return the row with one more column.
struct ControlRow {
    Kind kind;
    int number;
    const char *caption; // a picture's: the drawing it shows
    int x, y, w, h;
    Face face;
    Holder parent;
    int tab = -1; // the place in the order of Tab, by tens (room for a new one between); -1: none
    Views shown = AllViews();   // the views that show it
    Views enabled = AllViews(); // a field: the views that enable it
    Views rewritten = NoView;   // a field: the views that write its value anew on entering
    Button help{};              // a field: the button of its help window (F1); none
    Part part = Part::None;
    Field field{}; // what a field is, or the field whose glyph or unit a label is
    Role role{};   // the result whose row a label is part of
    int step = 0;  // the step of ShowResults that writes it (a result, a field); 0: none
    const char *name = nullptr;        // what assistive technology reads; nullptr: the caption
    const char *description = nullptr; // nullptr: none

private:
    // Defined before the members that use them: clang 14 does not evaluate a constexpr member
    // template in a constant expression before its definition.
    template <typename T> constexpr ControlRow With(T ControlRow::*column, T value) const {
        ControlRow row = *this;
        row.*column = value;
        return row;
    }
    constexpr ControlRow Of(Part p, Field of) const {
        ControlRow row = With(&ControlRow::part, p);
        row.field = of;
        return row;
    }
    constexpr ControlRow Of(Part p, Role of) const {
        ControlRow row = With(&ControlRow::part, p);
        row.role = of;
        return row;
    }

public:
    constexpr ControlRow Tab(int place) const { return With(&ControlRow::tab, place); }
    constexpr ControlRow ShownIn(Views views) const { return With(&ControlRow::shown, views); }
    constexpr ControlRow EnabledIn(Views views) const { return With(&ControlRow::enabled, views); }
    constexpr ControlRow RewrittenOn(Views views) const {
        return With(&ControlRow::rewritten, views);
    }
    constexpr ControlRow HelpBy(Button button) const { return With(&ControlRow::help, button); }
    constexpr ControlRow Step(int n) const { return With(&ControlRow::step, n); }
    constexpr ControlRow Named(const char *text) const { return With(&ControlRow::name, text); }
    constexpr ControlRow Described(const char *text) const {
        return With(&ControlRow::description, text);
    }
    constexpr ControlRow LetterOf(Field of) const { return Of(Part::Letter, of); }
    constexpr ControlRow IndexOf(Field of) const { return Of(Part::Index, of); }
    constexpr ControlRow UnitOf(Field of) const { return Of(Part::FieldUnit, of); }
    constexpr ControlRow SymbolOf(Role of) const { return Of(Part::Symbol, of); }
    constexpr ControlRow SubscriptOf(Role of) const { return Of(Part::Subscript, of); }
    constexpr ControlRow UnitOf(Role of) const { return Of(Part::ResultUnit, of); }
    // The label that shows a result, written at the given step of ShowResults.
    constexpr ControlRow Shows(Role of, int atStep) const {
        return Of(Part::Value, of).Step(atStep);
    }
};

constexpr ControlRow LabelRow(int n, const char *caption, int x, int y, Face face, Holder on) {
    return {.kind = Kind::Label,
            .number = n,
            .caption = caption,
            .x = x,
            .y = y,
            .w = 0,
            .h = 0,
            .face = face,
            .parent = on};
}
constexpr ControlRow EditRow(Field field, int x, int y, int w, int h) {
    return {.kind = Kind::Edit,
            .number = static_cast<int>(field),
            .caption = "",
            .x = x,
            .y = y,
            .w = w,
            .h = h,
            .face = Face::Bold,
            .parent = Holder::Form,
            .field = field};
}
constexpr ControlRow RadioRow(Switch id, const char *caption, int x, int y, int w, int h, Face face,
                              Holder on) {
    return {.kind = Kind::Radio,
            .number = static_cast<int>(id),
            .caption = caption,
            .x = x,
            .y = y,
            .w = w,
            .h = h,
            .face = face,
            .parent = on};
}
constexpr ControlRow ButtonRow(Button id, const char *caption, int x, int y, int w, int h) {
    return {.kind = Kind::Button,
            .number = static_cast<int>(id),
            .caption = caption,
            .x = x,
            .y = y,
            .w = w,
            .h = h,
            .face = Face::Plain,
            .parent = Holder::Form};
}
constexpr ControlRow PanelRow(Holder panel, int x, int y, int w, int h) {
    return {.kind = Kind::Panel,
            .number = static_cast<int>(panel),
            .caption = "",
            .x = x,
            .y = y,
            .w = w,
            .h = h,
            .face = Face::Plain,
            .parent = Holder::Form};
}
// A formula picture or a sketch, read by assistive technology in the words given.
constexpr ControlRow PictureRow(int n, const char *drawing, int x, int y, int w, int h, Holder on,
                                const char *words) {
    return {.kind = Kind::Picture,
            .number = n,
            .caption = drawing,
            .x = x,
            .y = y,
            .w = w,
            .h = h,
            .face = Face::Plain,
            .parent = on,
            .name = words};
}

// The formulas of the virtual gear at the midst of the width, read in words; both panels show
// them.
inline constexpr const char *MidstWords = QT_TRANSLATE_NOOP(
    "gearmod::TForm1",
    "psi dvm1 equals psi m over z1 times cos delta 1 over, 1 minus 0.5 psi L; m nm equals d vm1 "
    "over z v1; m n equals m nm over, 1 minus 0.5 psi L");

// The glyph of each input row stands left of its field with its main letter's baseline on the
// baseline of the field's text (15 pixels below the field's top); indices sit 3 pixels lower,
// the superscript 0 of the fatigue limits 6 (7 beside the larger sigma) higher. Panels come
// before the controls they hold. The value and the unit of a result row stand on its symbol's
// baseline whatever the sizes of their letters. The pictures of one result panel lie on top of
// each other and the view decides which are shown; they lie under the labels set beside them
// (the value of psi_L). A picture's width of 0 takes the drawing's own size; the sketches are
// stretched to the size given. Image12 repeats the picture of Image11.
// clang-format off
inline constexpr std::array Controls{
    //       kind, id     caption                                                              x    y    w    h  face              on
    LabelRow(3,           QT_TRANSLATE_NOOP("gearmod::TForm1", "Gearing type"),               13,   6,           Face::Plain,      Holder::Form),
    RadioRow(Switch::Cylindrical, QT_TRANSLATE_NOOP("gearmod::TForm1", "&Cylindrical"),       13,  27,  78,  17, Face::Bold,       Holder::Form)
        .Tab(0).Described(QT_TRANSLATE_NOOP("gearmod::TForm1", "Gearing type")),
    RadioRow(Switch::Bevel, QT_TRANSLATE_NOOP("gearmod::TForm1", "&Bevel"),                   13,  49,  78,  17, Face::Bold,       Holder::Form)
        .Tab(10).Described(QT_TRANSLATE_NOOP("gearmod::TForm1", "Gearing type")),
    RadioRow(Switch::Rack, QT_TRANSLATE_NOOP("gearmod::TForm1", "&Rack"),                     13,  71,  78,  17, Face::Bold,       Holder::Form)
        .Tab(250).Described(QT_TRANSLATE_NOOP("gearmod::TForm1", "Gearing type")),

    PanelRow(Holder::Panel1,                                                                  92,   0, 129,  73)
        .ShownIn(BevelViews).Named(QT_TRANSLATE_NOOP("gearmod::TForm1", "Virtual gear")),
    LabelRow(16,          QT_TRANSLATE_NOOP("gearmod::TForm1", "Virtual gear"),                8,   5,           Face::Plain,      Holder::Panel1),
    RadioRow(Switch::AtBackCone, QT_TRANSLATE_NOOP("gearmod::TForm1", "At &back cone"),        4,  24, 122,  17, Face::Plain,      Holder::Panel1)
        .Tab(190).Described(QT_TRANSLATE_NOOP("gearmod::TForm1", "Virtual gear")),
    RadioRow(Switch::AtMidst, QT_TRANSLATE_NOOP("gearmod::TForm1", "At  midst of the &width"), 4,  47, 124,  17, Face::Plain,      Holder::Panel1)
        .Tab(200).Named(QT_TRANSLATE_NOOP("gearmod::TForm1", "At midst of the width"))
        .Described(QT_TRANSLATE_NOOP("gearmod::TForm1", "Virtual gear")),
    PanelRow(Holder::Panel4,                                                                  92,   0, 129,  73)
        .ShownIn(In(View::Rack)).Named(QT_TRANSLATE_NOOP("gearmod::TForm1", "Load input")),
    LabelRow(50,          QT_TRANSLATE_NOOP("gearmod::TForm1", "Load input"),                  8,   5,           Face::Plain,      Holder::Panel4),
    RadioRow(Switch::Torque, QT_TRANSLATE_NOOP("gearmod::TForm1", "&Torque of the pinion"),    4,  24, 122,  17, Face::Plain,      Holder::Panel4)
        .Tab(260).Described(QT_TRANSLATE_NOOP("gearmod::TForm1", "Load input")),
    RadioRow(Switch::Force, QT_TRANSLATE_NOOP("gearmod::TForm1", "&Force in the rack"),        4,  47, 122,  17, Face::Plain,      Holder::Panel4)
        .Tab(270).Described(QT_TRANSLATE_NOOP("gearmod::TForm1", "Load input")),

    EditRow(Field::PinionTeeth,                                                               51,  97,  55,  21).Tab(20),
    LabelRow(17, "z",                                                                         12, 100,           Face::Letter,     Holder::Form).LetterOf(Field::PinionTeeth),
    LabelRow(20, "1",                                                                         19, 108,           Face::Index,      Holder::Form).IndexOf(Field::PinionTeeth),
    EditRow(Field::WheelTeeth,                                                                51, 119,  55,  21).Tab(30)
        .EnabledIn(In(View::Cylindrical, View::BevelAtBackCone, View::BevelAtMidst))   // a rack's teeth are infinite
        .RewrittenOn(In(View::Cylindrical, View::BevelAtBackCone, View::Rack)),       // 40, oo for a rack
    LabelRow(19, "z",                                                                         12, 122,           Face::Letter,     Holder::Form).LetterOf(Field::WheelTeeth),
    LabelRow(18, "2",                                                                         19, 130,           Face::Index,      Holder::Form).IndexOf(Field::WheelTeeth),
    EditRow(Field::HelixAngle,                                                                51, 141,  55,  21).Tab(40)
        .EnabledIn(In(View::Cylindrical, View::Rack))
        .RewrittenOn(In(View::BevelAtBackCone)),                                      // 0 for bevel gears
    LabelRow(21, "β",                                                                         12, 144,           Face::Letter,     Holder::Form).LetterOf(Field::HelixAngle),
    LabelRow(22, "m",                                                                         20, 152,           Face::Index,      Holder::Form).IndexOf(Field::HelixAngle)
        .ShownIn(BevelViews),
    LabelRow(41, "[°]",                                                                      107, 146,           Face::Plain,      Holder::Form).UnitOf(Field::HelixAngle),
    EditRow(Field::Load,                                                                      51, 163,  55,  21).Tab(50),
    LabelRow(23, "T",                                                                         12, 166,           Face::Letter,     Holder::Form).LetterOf(Field::Load),
    LabelRow(24, "1",                                                                         20, 174,           Face::Index,      Holder::Form).IndexOf(Field::Load),
    LabelRow(42, "[N·m]",                                                                    107, 168,           Face::Plain,      Holder::Form).UnitOf(Field::Load),
    EditRow(Field::FacewidthRatio,                                                            51, 185,  55,  21).Tab(60).HelpBy(Button::HelpFacewidthRatio),
    LabelRow(25, "ψ",                                                                         12, 188,           Face::Letter,     Holder::Form).LetterOf(Field::FacewidthRatio),
    LabelRow(26, "m",                                                                         22, 196,           Face::Index,      Holder::Form).IndexOf(Field::FacewidthRatio),
    ButtonRow(Button::HelpFacewidthRatio, QT_TRANSLATE_NOOP("gearmod::TForm1", "Help"),      148, 185,  46,  20).Tab(130)
        .Named(QT_TRANSLATE_NOOP("gearmod::TForm1", "Help: opens the help on the facewidth ratio")),
    EditRow(Field::Scheme,                                                                    51, 207,  55,  21).Tab(70).Step(4),
    LabelRow(27, QT_TRANSLATE_NOOP("gearmod::TForm1", "Scheme"),                               7, 212,           Face::Plain,      Holder::Form).LetterOf(Field::Scheme),
    ButtonRow(Button::ChooseScheme, QT_TRANSLATE_NOOP("gearmod::TForm1", "Choose"),          148, 207,  46,  20).Tab(140)
        .Named(QT_TRANSLATE_NOOP("gearmod::TForm1", "Choose: opens the transmission scheme picker")),
    EditRow(Field::KHbeta,                                                                    51, 229,  55,  21).Tab(80).Step(5).HelpBy(Button::HelpKHbeta),
    LabelRow(28, "K",                                                                         12, 232,           Face::Letter,     Holder::Form).LetterOf(Field::KHbeta),
    LabelRow(29, "H",                                                                         22, 240,           Face::Index,      Holder::Form).IndexOf(Field::KHbeta),
    LabelRow(30, "β",                                                                         28, 240,           Face::Index,      Holder::Form).IndexOf(Field::KHbeta),
    ButtonRow(Button::HelpKHbeta, QT_TRANSLATE_NOOP("gearmod::TForm1", "Help"),              148, 229,  46,  20).Tab(150)
        .Named(QT_TRANSLATE_NOOP("gearmod::TForm1", "Help: opens the help on the factor KHbeta")),
    EditRow(Field::KA,                                                                        51, 251,  55,  21).Tab(90).HelpBy(Button::HelpKA),
    LabelRow(31, "K",                                                                         12, 254,           Face::Letter,     Holder::Form).LetterOf(Field::KA),
    LabelRow(32, "A",                                                                         22, 262,           Face::Index,      Holder::Form).IndexOf(Field::KA),
    ButtonRow(Button::HelpKA, QT_TRANSLATE_NOOP("gearmod::TForm1", "Help"),                  148, 251,  46,  20).Tab(160)
        .Named(QT_TRANSLATE_NOOP("gearmod::TForm1", "Help: opens the help on the application factor KA")),
    EditRow(Field::BendingLimit,                                                              51, 273,  55,  21).Tab(100),
    LabelRow(33, "σ",                                                                         10, 274,           Face::Sigma,      Holder::Form).LetterOf(Field::BendingLimit),
    LabelRow(35, "0",                                                                         21, 274,           Face::Index,      Holder::Form).IndexOf(Field::BendingLimit),
    LabelRow(34, "Flimb",                                                                     21, 284,           Face::Index,      Holder::Form).IndexOf(Field::BendingLimit),
    LabelRow(43, "[MPa]",                                                                    107, 278,           Face::Plain,      Holder::Form).UnitOf(Field::BendingLimit),
    ButtonRow(Button::ChooseBendingLimit, QT_TRANSLATE_NOOP("gearmod::TForm1", "Choose"),    148, 273,  46,  20).Tab(170)
        .Named(QT_TRANSLATE_NOOP("gearmod::TForm1", "Choose: opens the material table for the fatigue bending limit")),
    EditRow(Field::ContactLimit,                                                              51, 295,  55,  21).Tab(110),
    LabelRow(36, "σ",                                                                         10, 298,           Face::Letter,     Holder::Form).LetterOf(Field::ContactLimit),
    LabelRow(38, "0",                                                                         19, 297,           Face::Index,      Holder::Form).IndexOf(Field::ContactLimit),
    LabelRow(37, "Hlim",                                                                      19, 306,           Face::Index,      Holder::Form).IndexOf(Field::ContactLimit),
    LabelRow(44, "[MPa]",                                                                    107, 300,           Face::Plain,      Holder::Form).UnitOf(Field::ContactLimit),
    ButtonRow(Button::ChooseContactLimit, QT_TRANSLATE_NOOP("gearmod::TForm1", "Choose"),    148, 295,  46,  20).Tab(180)
        .Named(QT_TRANSLATE_NOOP("gearmod::TForm1", "Choose: opens the material table for the fatigue contact limit")),
    EditRow(Field::Hardness,                                                                  51, 318,  55,  21).Tab(120),
    LabelRow(39, "V",                                                                         12, 321,           Face::Letter,     Holder::Form).LetterOf(Field::Hardness),
    LabelRow(40, "HV",                                                                        21, 329,           Face::Index,      Holder::Form).IndexOf(Field::Hardness),
    ButtonRow(Button::ChooseHardness, QT_TRANSLATE_NOOP("gearmod::TForm1", "Choose"),        148, 318,  46,  20).Tab(210)
        .Named(QT_TRANSLATE_NOOP("gearmod::TForm1", "Choose: opens the material table for the surface hardness")),

    ButtonRow(Button::Print, QT_TRANSLATE_NOOP("gearmod::TForm1", "&Print"),                  11, 355,  50,  25).Tab(220)
        .Named(QT_TRANSLATE_NOOP("gearmod::TForm1", "Print: prints the report on the default printer")),
    ButtonRow(Button::Modules, QT_TRANSLATE_NOOP("gearmod::TForm1", "&Modules"),              82, 355,  50,  25).Tab(240)
        .Named(QT_TRANSLATE_NOOP("gearmod::TForm1", "Modules: shows the table of normal modules")),
    ButtonRow(Button::End, QT_TRANSLATE_NOOP("gearmod::TForm1", "&End"),                     153, 355,  50,  25).Tab(230)
        .Named(QT_TRANSLATE_NOOP("gearmod::TForm1", "End: ends the program")),

    LabelRow(12, "m  =",                                                                      41, 393,           Face::Letter,     Holder::Form).SymbolOf(Role::Module),
    LabelRow(13, "n",                                                                         53, 401,           Face::Index,      Holder::Form).SubscriptOf(Role::Module),
    LabelRow(14, "",                                                                          72, 390,           Face::Value,      Holder::Form).Shows(Role::Module, 3),
    LabelRow(15, "[mm]",                                                                     143, 395,           Face::Plain,      Holder::Form).UnitOf(Role::Module),
    LabelRow(45, QT_TRANSLATE_NOOP("gearmod::TForm1", "Width b ="),                           40, 421,           Face::Plain,      Holder::Form).SymbolOf(Role::FaceWidth),
    LabelRow(47, "",                                                                          92, 419,           Face::SmallValue, Holder::Form).Shows(Role::FaceWidth, 6),
    LabelRow(48, "[mm]",                                                                     143, 421,           Face::Plain,      Holder::Form).UnitOf(Role::FaceWidth),

    PanelRow(Holder::Panel2,                                                                 223,   0, 225, 421)
        .Named(QT_TRANSLATE_NOOP("gearmod::TForm1", "Bending")),
    LabelRow( 1, QT_TRANSLATE_NOOP("gearmod::TForm1", "BENDING"),                             69,   8,           Face::Title,      Holder::Panel2),
    LabelRow(46, "0.000",                                                                    169, 259,           Face::SmallValue, Holder::Panel2).Shows(Role::ConeFacewidthRatio, 7)
        .ShownIn(In(View::BevelAtBackCone)),
    LabelRow( 4, "m         =",                                                               30, 388,           Face::Letter,     Holder::Panel2).SymbolOf(Role::ModuleFromBending),
    LabelRow( 5, QT_TRANSLATE_NOOP("gearmod::TForm1", "n bend"),                              42, 396,           Face::Index,      Holder::Panel2).SubscriptOf(Role::ModuleFromBending),
    LabelRow( 6, "",                                                                          87, 385,           Face::Value,      Holder::Panel2).Shows(Role::ModuleFromBending, 1),
    LabelRow( 7, "[mm]",                                                                     142, 390,           Face::Plain,      Holder::Panel2).UnitOf(Role::ModuleFromBending),

    PanelRow(Holder::Panel3,                                                                 452,   0, 218, 421)
        .Named(QT_TRANSLATE_NOOP("gearmod::TForm1", "Contact")),
    LabelRow( 2, QT_TRANSLATE_NOOP("gearmod::TForm1", "CONTACT"),                             63,   8,           Face::Title,      Holder::Panel3),
    LabelRow( 8, "m         =",                                                               30, 388,           Face::Letter,     Holder::Panel3).SymbolOf(Role::ModuleFromContact),
    LabelRow( 9, QT_TRANSLATE_NOOP("gearmod::TForm1", "n cont."),                             42, 396,           Face::Index,      Holder::Panel3).SubscriptOf(Role::ModuleFromContact),
    LabelRow(10, "",                                                                          87, 385,           Face::Value,      Holder::Panel3).Shows(Role::ModuleFromContact, 2),
    LabelRow(11, "[mm]",                                                                     142, 390,           Face::Plain,      Holder::Panel3).UnitOf(Role::ModuleFromContact),

    //         n  drawing      x    y    w   h  on, then what assistive technology reads for it
    PictureRow( 1, "Image1",   35,  36,   0,  0, Holder::Panel2, QT_TRANSLATE_NOOP("gearmod::TForm1",
        "m n equals f F times the cube root of K F times T1 over psi m times z1 times sigma FP"))
        .ShownIn(In(View::Cylindrical, View::Rack)),
    PictureRow( 2, "Image2",   20,  38,   0,  0, Holder::Panel3, QT_TRANSLATE_NOOP("gearmod::TForm1",
        "d1 equals f H times the cube root of K H times T1 over psi d1 times sigma HP squared, "
        "times u plus 1 over u"))
        .ShownIn(In(View::Cylindrical, View::Rack)),
    PictureRow( 3, "Image3",   36,  35,   0,  0, Holder::Panel2, QT_TRANSLATE_NOOP("gearmod::TForm1",
        "m n equals f F times the cube root of K F times T v1 over psi m times z v1 times sigma FP"))
        .ShownIn(In(View::BevelAtBackCone)),
    PictureRow( 4, "Image4",   13,  41,   0,  0, Holder::Panel3, QT_TRANSLATE_NOOP("gearmod::TForm1",
        "d v1 equals f H times the cube root of K H times T v1 over psi dv1 times sigma HP "
        "squared, times u v plus 1 over u v"))
        .ShownIn(In(View::BevelAtBackCone)),
    PictureRow( 5, "Image5",   30,  35,   0,  0, Holder::Panel2, QT_TRANSLATE_NOOP("gearmod::TForm1",
        "m nm equals f F times the cube root of K F times T vm1 over psi mm times z v1 times "
        "sigma FP"))
        .ShownIn(In(View::BevelAtMidst)),
    PictureRow( 6, "Image6",    6,  40,   0,  0, Holder::Panel3, QT_TRANSLATE_NOOP("gearmod::TForm1",
        "d vm1 equals f H times the cube root of K H times T vm1 over psi dvm1 times sigma HP "
        "squared, times u v plus 1 over u v"))
        .ShownIn(In(View::BevelAtMidst)),
    PictureRow( 7, "Image7",   36, 106,   0,  0, Holder::Panel2, QT_TRANSLATE_NOOP("gearmod::TForm1",
        "f F equals 18; K F equals K A times K H beta; sigma FP equals 0.6 times sigma 0 F lim b"))
        .ShownIn(In(View::Cylindrical, View::Rack)),
    PictureRow( 8, "Image8",   22, 106,   0,  0, Holder::Panel3, QT_TRANSLATE_NOOP("gearmod::TForm1",
        "f H equals 770 for beta 0 degrees, 690 for beta above 0 degrees; K H equals K A times "
        "K H beta; sigma HP equals 0.8 times sigma 0 H lim; psi d1 equals psi m times cos beta "
        "over z1; u equals z2 over z1; m n equals d1 times cos beta over z1"))
        .ShownIn(In(View::Cylindrical, View::Rack)),
    PictureRow( 9, "Image9",   36, 106,   0,  0, Holder::Panel2, QT_TRANSLATE_NOOP("gearmod::TForm1",
        "delta 1 equals 90 degrees minus arc tangent of z2 over z1; z v1 equals z1 over cos "
        "delta 1; T v1 equals T1 over cos delta 1 times, 1 minus 0.5 psi L; psi L equals psi m "
        "times 2 sin delta 1 over z1, the cone facewidth ratio"))
        .ShownIn(In(View::BevelAtBackCone)),
    PictureRow(10, "Image10",  22, 106,   0,  0, Holder::Panel3, QT_TRANSLATE_NOOP("gearmod::TForm1",
        "d v1 equals d1 over cos delta 1; psi dv1 equals psi m over z1; u v equals u squared; "
        "m n equals d v1 over z1"))
        .ShownIn(In(View::BevelAtBackCone)),
    PictureRow(11, "Image11",  36, 106,   0,  0, Holder::Panel2, MidstWords)
        .ShownIn(In(View::BevelAtMidst)),
    PictureRow(12, "Image11",  22, 106,   0,  0, Holder::Panel3, MidstWords)
        .ShownIn(In(View::BevelAtMidst)),
    PictureRow(13, "Image13", 136,  79,  59, 76, Holder::Form, QT_TRANSLATE_NOOP("gearmod::TForm1",
        "Sketch of a pinion above a larger wheel, the torque T1 at the pinion"))
        .ShownIn(In(View::Cylindrical)),
    PictureRow(14, "Image14", 110,  78, 104, 78, Holder::Form, QT_TRANSLATE_NOOP("gearmod::TForm1",
        "Sketch of a bevel gear pair, the torque T1 at the pinion's shaft"))
        .ShownIn(BevelViews),
    PictureRow(15, "Image15", 117,  77,  97, 78, Holder::Form, QT_TRANSLATE_NOOP("gearmod::TForm1",
        "Sketch of a pinion on a rack, the torque T1 at the pinion and the force F2 along the "
        "rack"))
        .ShownIn(In(View::Rack)),
};
// clang-format on

// The clear space between the ink of a subscript and the "=" after it, in pixels.
inline constexpr qreal SubscriptClearance = 3;

// What is derived from the table: the rows of each kind by their typed ids, the order of Tab,
// the controls that the views show and hide, the fields they set, the labels a reader is not
// told, the steps of ShowResults and the rows of the results and of the load caption. A row is
// named by its index in Controls.

inline constexpr std::size_t RowCount = Controls.size();
inline constexpr std::size_t None = RowCount;

constexpr bool TakesFocus(const ControlRow &row) {
    return row.kind == Kind::Edit || row.kind == Kind::Radio || row.kind == Kind::Button;
}
constexpr bool VariesWithView(const ControlRow &row) {
    return row.shown != AllViews();
}
constexpr bool SetByView(const ControlRow &row) {
    return row.enabled != AllViews() || row.rewritten != NoView;
}
constexpr bool Unread(const ControlRow &row) {
    return row.part == Part::Letter || row.part == Part::Index || row.part == Part::Symbol ||
           row.part == Part::Subscript || row.part == Part::ResultUnit;
}
constexpr bool Spoken(const ControlRow &row) {
    return row.name != nullptr || row.description != nullptr;
}
constexpr bool WrittenAfterPass(const ControlRow &row) {
    return row.step != 0;
}

template <typename Test> constexpr std::size_t CountOf(Test test) {
    return static_cast<std::size_t>(std::count_if(Controls.begin(), Controls.end(), test));
}

// The rows that pass a test, in the table's order.
template <bool (*Test)(const ControlRow &)> constexpr auto RowsWhere() {
    std::array<std::size_t, CountOf(Test)> rows{};
    std::size_t k = 0;
    for (std::size_t i = 0; i < RowCount; ++i) {
        if (Test(Controls[i])) {
            rows[k++] = i;
        }
    }
    return rows;
}

// The row of a control by its kind and number; None where the table has none.
constexpr std::size_t RowOf(Kind kind, int number) {
    for (std::size_t i = 0; i < RowCount; ++i) {
        if (Controls[i].kind == kind && Controls[i].number == number) {
            return i;
        }
    }
    return None;
}
// The rows of the controls of a kind numbered 1 to Count, by number - 1.
template <Kind Of, std::size_t Count> constexpr std::array<std::size_t, Count> NumberedRows() {
    std::array<std::size_t, Count> rows{};
    for (std::size_t n = 1; n <= Count; ++n) {
        rows[n - 1] = RowOf(Of, static_cast<int>(n));
    }
    return rows;
}

// The label of a part of a field's row or of a result's row; None where it has none.
constexpr std::size_t PartOf(Part part, Field field) {
    for (std::size_t i = 0; i < RowCount; ++i) {
        if (Controls[i].kind == Kind::Label && Controls[i].part == part &&
            Controls[i].field == field) {
            return i;
        }
    }
    return None;
}
constexpr std::size_t PartOf(Part part, Role role) {
    for (std::size_t i = 0; i < RowCount; ++i) {
        if (Controls[i].kind == Kind::Label && Controls[i].part == part &&
            Controls[i].role == role) {
            return i;
        }
    }
    return None;
}

// The rows that pass a test, ordered by a column that gives each its own place.
template <bool (*Test)(const ControlRow &), int ControlRow::*Column>
constexpr auto RowsInOrderOf() {
    std::array<std::size_t, CountOf(Test)> rows{};
    for (std::size_t i = 0; i < RowCount; ++i) {
        if (!Test(Controls[i])) {
            continue;
        }
        std::size_t before = 0;
        for (std::size_t j = 0; j < RowCount; ++j) {
            before += Test(Controls[j]) && Controls[j].*Column < Controls[i].*Column ? 1 : 0;
        }
        rows.at(before) = i;
    }
    return rows;
}

// How many rows are parts of a field's or a result's row in the given way.
constexpr std::size_t PartCount(Part part, Field field) {
    return CountOf([part, field](const ControlRow &row) {
        return row.kind == Kind::Label && row.part == part && row.field == field;
    });
}
constexpr std::size_t PartCount(Part part, Role role) {
    return CountOf([part, role](const ControlRow &row) {
        return row.kind == Kind::Label && row.part == part && row.role == role;
    });
}

// Whether the controls of a kind are numbered 1 to Count, each once.
constexpr bool NumberedOnce(Kind kind, std::size_t count) {
    if (CountOf([kind](const ControlRow &row) { return row.kind == kind; }) != count) {
        return false;
    }
    for (std::size_t n = 1; n <= count; ++n) {
        if (RowOf(kind, static_cast<int>(n)) == None) {
            return false;
        }
    }
    return true;
}

// Whether no two rows name the same control.
constexpr bool NamesUnique() {
    for (std::size_t i = 0; i < RowCount; ++i) {
        if (RowOf(Controls[i].kind, Controls[i].number) != i || Controls[i].number < 1) {
            return false;
        }
    }
    return true;
}

// Whether the rows that pass a test have each a place of their own by a column, from First on
// (without gaps where Gapless), and the others None.
constexpr bool PlacesOwn(bool (*test)(const ControlRow &), int ControlRow::*column, int first,
                         int none, bool gapless) {
    const std::size_t count = CountOf(test);
    for (std::size_t i = 0; i < RowCount; ++i) {
        const int place = Controls[i].*column;
        if (!test(Controls[i])) {
            if (place != none) {
                return false;
            }
            continue;
        }
        if (place < first || (gapless && place >= first + static_cast<int>(count))) {
            return false;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (test(Controls[j]) && Controls[j].*column == place) {
                return false;
            }
        }
    }
    return true;
}

// Whether every control lies on the window or on a panel made before it.
constexpr bool PanelsFirst() {
    for (std::size_t i = 0; i < RowCount; ++i) {
        const Holder on = Controls[i].parent;
        if (on != Holder::Form && RowOf(Kind::Panel, static_cast<int>(on)) >= i) {
            return false;
        }
        if (Controls[i].kind == Kind::Panel && on != Holder::Form) {
            return false;
        }
    }
    return true;
}

// Whether each column is used by the kind it is meant for.
constexpr bool ColumnsFit() {
    for (const ControlRow &row : Controls) {
        const bool field = row.kind == Kind::Edit;
        if (!field && (SetByView(row) || row.help != Button{})) {
            return false;
        }
        if (row.part != Part::None && row.kind != Kind::Label) {
            return false;
        }
        if (row.step != 0 && !field && row.part != Part::Value) {
            return false;
        }
        if (row.help != Button{} && static_cast<std::size_t>(row.help) > ButtonCount) {
            return false;
        }
    }
    return true;
}

// Whether each result has one label that shows it, a symbol only with its value, and a subscript
// or unit only with a symbol.
constexpr bool ResultRowsWhole() {
    for (const Role role : Roles) {
        const std::size_t symbols = PartCount(Part::Symbol, role);
        if (PartCount(Part::Value, role) != 1 || symbols > 1 ||
            PartCount(Part::Subscript, role) > symbols ||
            PartCount(Part::ResultUnit, role) > symbols) {
            return false;
        }
    }
    return true;
}

// clang-format off
static_assert(NamesUnique(), "two rows name the same control");
static_assert(static_cast<std::size_t>(Field::Hardness) <= FieldCount &&
              NumberedOnce(Kind::Edit, FieldCount),
              "every field of the engine's rules has one row, Edit1 to Edit<FieldCount>");
static_assert(NumberedOnce(Kind::Radio, SwitchCount), "every switch has one row");
static_assert(NumberedOnce(Kind::Button, ButtonCount), "every button has one row");
static_assert(NumberedOnce(Kind::Panel, PanelCount), "every panel has one row");
static_assert(PanelsFirst(), "a panel comes before the controls it holds");
static_assert(PlacesOwn(&TakesFocus, &ControlRow::tab, 0, -1, false),
              "every field, switch and button has its own place in the order of Tab");
static_assert(ColumnsFit(), "a column is set on a row of another kind");
static_assert(ResultRowsWhole(), "every result has one label showing it, and its row is whole");
static_assert(PlacesOwn(&WrittenAfterPass, &ControlRow::step, 1, 0, true),
              "the steps of ShowResults are numbered from 1 without gaps");
static_assert(PartCount(Part::Letter, Field::Load) == 1 &&
              PartCount(Part::Index, Field::Load) == 1 &&
              PartCount(Part::FieldUnit, Field::Load) == 1,
              "the load caption has one letter, one index and one unit");
// clang-format on

// The rows of the fields (field n at n - 1), the switches, the buttons and the panels.
inline constexpr auto FieldRows = NumberedRows<Kind::Edit, FieldCount>();
inline constexpr auto SwitchRows = NumberedRows<Kind::Radio, SwitchCount>();
inline constexpr auto ButtonRows = NumberedRows<Kind::Button, ButtonCount>();
inline constexpr auto PanelRows = NumberedRows<Kind::Panel, PanelCount>();
// The controls in the order of Tab.
inline constexpr auto TabRows = RowsInOrderOf<&TakesFocus, &ControlRow::tab>();
// The controls that some views show and others hide.
inline constexpr auto ViewRows = RowsWhere<&VariesWithView>();
// The fields that a view enables, disables or writes anew.
inline constexpr auto ViewFieldRows = RowsWhere<&SetByView>();
// The labels a reader is not told.
inline constexpr auto UnreadRows = RowsWhere<&Unread>();
// The controls with a name or a description for assistive technology beyond their caption.
inline constexpr auto SpokenRows = RowsWhere<&Spoken>();
// What ShowResults writes, in its order.
inline constexpr auto StepRows = RowsInOrderOf<&WrittenAfterPass, &ControlRow::step>();

// The labels of a result's row: its symbol, subscript and unit (None where it has none) and the
// label that shows it.
struct ResultRowLabels {
    std::size_t symbol, subscript, value, unit;
};
constexpr std::array<ResultRowLabels, RoleCount> MakeResultRows() {
    std::array<ResultRowLabels, RoleCount> rows{};
    for (const Role role : Roles) {
        rows.at(static_cast<std::size_t>(role)) = {
            PartOf(Part::Symbol, role), PartOf(Part::Subscript, role), PartOf(Part::Value, role),
            PartOf(Part::ResultUnit, role)};
    }
    return rows;
}
inline constexpr std::array<ResultRowLabels, RoleCount> ResultRows = MakeResultRows();

// The labels of the load row's glyph and unit, which the load input switches write.
inline constexpr std::size_t LoadSymbolRow = PartOf(Part::Letter, Field::Load);
inline constexpr std::size_t LoadIndexRow = PartOf(Part::Index, Field::Load);
inline constexpr std::size_t LoadUnitRow = PartOf(Part::FieldUnit, Field::Load);

} // namespace gearmod::controls
