#include "app/window/Navrh.h"

#include "app/drawing/SvgPicture.h"
#include "app/look/WindowLook.h"
#include "app/pages/Help1.h"
#include "app/pages/Help3.h"
#include "app/pages/Help4.h"
#include "app/pages/Moduly.h"
#include "app/tables/Materialy.h"
#include "app/tables/Schemata.h"
#include "app/window/NavrhViews.h"
#include "engine/FloatOps.h"
#include "engine/Global.h"
#include "engine/Inputs.h"
#include "engine/NumberText.h"
#include "engine/StandardModules.h"
#include "engine/Vypocet.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <array>
#include <cmath>
#include <initializer_list>

namespace gearmod {

TForm1 *Form1 = nullptr;

// What a control of the window lies on: the window itself or one of its panels.
enum class Holder { Form, Panel1, Panel2, Panel3, Panel4 };

namespace {

// The letter sizes of the window. Everything not named otherwise is in the 11-pixel sans; the
// input fields and the gearing type buttons use it in bold. The glyphs of the input rows have
// 13-pixel bold main letters with 8-pixel indices, the sigma of the bending limit is drawn a
// little larger, as it stands before a long index.
enum class Face { Plain, Bold, Letter, Index, Sigma, Title, Value, SmallValue };

QFont FontOf(Face face) {
    switch (face) {
    case Face::Plain:
        return SansFont(11);
    case Face::Bold:
        return SansFont(11, true);
    case Face::Letter:
        return SansFont(13, true);
    case Face::Index:
        return SansFont(8);
    case Face::Sigma:
        return SansFont(15, true);
    case Face::Title:
        return SansFont(19, true);
    case Face::Value:
        return SansFont(16);
    case Face::SmallValue:
        return SansFont(13);
    }
    return SansFont(11);
}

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
constexpr std::array Controls{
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
constexpr std::array ResultRows{ResultRow{12, 13, 14, 15}, ResultRow{4, 5, 6, 7},
                                ResultRow{8, 9, 10, 11}, ResultRow{45, 0, 47, 48}};
// The clear space between the ink of a subscript and the "=" after it, in pixels.
constexpr qreal SubscriptClearance = 3;

// The formulas of the virtual gear at the midst of the width, read in words; both panels show
// them.
constexpr const char *MidstWords =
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
constexpr std::array Pictures{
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
// with the window it opens or what it does, a switch with its group, a result value with what
// it is. The input fields are named by their rules (ShowFieldWords).
struct SpokenRow {
    const char *control;
    const char *name;        // nullptr: the caption is the name
    const char *description; // nullptr: none
};
// clang-format off
constexpr std::array Spoken{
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
    SpokenRow{"Button1",      "Choose: opens the material table",                nullptr},
    SpokenRow{"Button6",      "Choose: opens the material table",                nullptr},
    SpokenRow{"Button7",      "Choose: opens the material table",                nullptr},
    SpokenRow{"Button3",      "Choose: opens the transmission scheme picker",    nullptr},
    SpokenRow{"Button2",      "Help: opens the help on the facewidth ratio",     nullptr},
    SpokenRow{"Button4",      "Help: opens the help on the factor KHbeta",       nullptr},
    SpokenRow{"Button5",      "Help: opens the help on the application factor KA", nullptr},
    SpokenRow{"Button8",      "Print: prints the report on the default printer", nullptr},
    SpokenRow{"Button10",     "Modules: shows the table of normal modules",      nullptr},
    SpokenRow{"Button9",      "End: ends the program",                           nullptr},
    SpokenRow{"Label6",       "Module from bending",                             nullptr},
    SpokenRow{"Label10",      "Module from contact",                             nullptr},
    SpokenRow{"Label14",      "Module",                                          nullptr},
    SpokenRow{"Label47",      "Face width",                                      nullptr},
    SpokenRow{"Label46",      "Cone facewidth ratio",                            nullptr},
};
// clang-format on

const char *PrefixOf(Kind kind) {
    switch (kind) {
    case Kind::Label:
        return "Label";
    case Kind::Edit:
        return "Edit";
    case Kind::Radio:
        return "RadioButton";
    case Kind::Button:
        return "Button";
    case Kind::Panel:
        return "Panel";
    }
    return "";
}

QString NameOf(Kind kind, int number) {
    return QLatin1String(PrefixOf(kind)) + QString::number(number);
}

void SetTextColour(QWidget *widget, const QColor &colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// A result label grows with its text, as a longer number must never be cut.
void WriteLabel(QLabel *label, const std::string &text) {
    label->setText(QString::fromStdString(text));
    label->adjustSize();
    label->repaint();
}

// A module label shows the estimate; its tooltip offers the standard modules at or above the
// value as shown.
void WriteModule(QLabel *label, const std::string &text) {
    WriteLabel(label, text);
    label->setToolTip(QString::fromStdString(StandardModuleHintOfText(text)));
}

void WriteField(QLineEdit *field, const std::string &text) {
    field->setText(QString::fromStdString(text));
    field->repaint();
}

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    CreateFrame();
    CreateTableControls();
    AlignResultRows();
    CreatePictures();
    NameControls();
    ConnectButtons();
    CreateTabOrder();
    StartTimer();
    FindViewControls();
    ConnectInputs();
    ConnectSwitches();
    FormCreate();
}

TForm1::~TForm1() = default;

QString TForm1::ApplicationTitle() {
    return QStringLiteral("Gear Module Estimator");
}

void TForm1::CreateFrame() {
    // A system menu and a minimize button, but no maximize button: the window has a largest
    // size of its own.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Preliminary Estimation of the Module  -  %1 %2")
                       .arg(ApplicationTitle(), QStringLiteral(GEARMOD_VERSION)));
    UseButtonFace(this);
    QPalette text = palette();
    text.setColor(QPalette::WindowText, Qt::black);
    setPalette(text);
    setFont(FontOf(Face::Plain));
    // Until the window is shown its frame is unknown; the limits are then those of the client
    // area, and FitFrame corrects them by the frame's margins.
    setMaximumSize(MaximumFrameSize);
    resize(StartFrameSize);
}

QWidget *TForm1::ParentOf(Holder on) {
    switch (on) {
    case Holder::Form:
        return this;
    case Holder::Panel1:
        return Panel1;
    case Holder::Panel2:
        return Panel2;
    case Holder::Panel3:
        return Panel3;
    case Holder::Panel4:
        return Panel4;
    }
    return this;
}

// Every control of the geometry table at its place, named as the table names it; the panels
// come before the controls they hold.
void TForm1::CreateTableControls() {
    QLineEdit **edits[] = {nullptr, &Edit1, &Edit2, &Edit3, &Edit4,  &Edit5,
                           &Edit6,  &Edit7, &Edit8, &Edit9, &Edit10, &Edit11};
    QRadioButton **radios[] = {nullptr,       &RadioButton1, &RadioButton2, &RadioButton3,
                               &RadioButton4, &RadioButton5, &RadioButton6, &RadioButton7};
    QPushButton **buttons[] = {nullptr,  &Button1, &Button2, &Button3, &Button4, &Button5,
                               &Button6, &Button7, &Button8, &Button9, &Button10};
    QFrame **panels[] = {nullptr, &Panel1, &Panel2, &Panel3, &Panel4};
    for (const ControlRow &row : Controls) {
        QWidget *parent = ParentOf(row.parent);
        const QString caption = QString::fromUtf8(row.caption);
        QWidget *control = nullptr;
        switch (row.kind) {
        case Kind::Label: {
            auto *label = new QLabel(caption, parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setMargin(0);
            label->setIndent(0);
            // Labels paint only their letters; the panel or the pictures below show through.
            label->setAutoFillBackground(false);
            Labels.at(static_cast<std::size_t>(row.number)) = label;
            control = label;
            break;
        }
        case Kind::Edit:
            control = *edits[row.number] = new QLineEdit(parent);
            break;
        case Kind::Radio:
            control = *radios[row.number] = new QRadioButton(caption, parent);
            break;
        case Kind::Button:
            control = *buttons[row.number] = new QPushButton(caption, parent);
            break;
        case Kind::Panel: {
            auto *panel = new QFrame(parent);
            panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
            panel->setLineWidth(1);
            control = *panels[row.number] = panel;
            break;
        }
        }
        control->setObjectName(NameOf(row.kind, row.number));
        control->setFont(FontOf(row.face));
        if (row.w == 0) {
            control->move(row.x, row.y);
            control->adjustSize();
        } else {
            control->setGeometry(row.x, row.y, row.w, row.h);
        }
    }

    // The start-up choices; the switches' handlers are connected afterwards, so that these
    // run none of them.
    RadioButton1->setChecked(true);
    RadioButton3->setChecked(true);
    RadioButton6->setChecked(true);
}

// The places of the table are the tops of the labels; the letters of different sizes would
// then stand up to two pixels apart. Each result row is set on its symbol's baseline, and the
// blanks before the "=" widen where the subscript would come too close to it.
void TForm1::AlignResultRows() {
    const auto baseline = [](const QLabel *label) {
        return label->y() + QFontMetrics(label->font()).ascent();
    };
    for (const ResultRow &row : ResultRows) {
        QLabel *symbol = Label(row.symbol);
        for (const int n : {row.value, row.unit}) {
            QLabel *label = Label(n);
            label->move(label->x(), baseline(symbol) - QFontMetrics(label->font()).ascent());
        }
        if (row.subscript == 0) {
            continue;
        }
        const QLabel *index = Label(row.subscript);
        const qreal indexInk =
            index->x() + QFontMetricsF(index->font()).boundingRect(index->text()).right();
        const QString text = symbol->text();
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        const qsizetype blanks = text.left(equals).count(QLatin1Char(' '));
        const QFontMetricsF metrics(symbol->font());
        const qreal equalsInk = symbol->x() + metrics.horizontalAdvance(text.left(equals)) +
                                metrics.boundingRect(QStringLiteral("=")).left();
        const qreal missing = SubscriptClearance - (equalsInk - indexInk);
        if (missing > 0 && blanks > 0) {
            QFont font = symbol->font();
            font.setWordSpacing(std::ceil(missing / static_cast<qreal>(blanks)));
            symbol->setFont(font);
            symbol->adjustSize();
        }
    }
}

void TForm1::CreatePictures() {
    for (const PictureRow &row : Pictures) {
        auto *picture = new SvgPicture(
            QStringLiteral(":/main/%1.svg").arg(QLatin1String(row.drawing)), ParentOf(row.parent));
        picture->setObjectName(QStringLiteral("Image%1").arg(row.number));
        if (row.w == 0) {
            picture->move(row.x, row.y);
        } else {
            picture->setGeometry(row.x, row.y, row.w, row.h);
        }
        picture->setAccessibleName(QString::fromUtf8(row.words));
        // The pictures lie under the labels that are set beside them (the value of psi_L).
        picture->lower();
        Images.at(static_cast<std::size_t>(row.number)) = picture;
    }
}

void TForm1::NameControls() {
    for (const SpokenRow &row : Spoken) {
        auto *control = findChild<QWidget *>(QLatin1String(row.control));
        if (row.name != nullptr) {
            control->setAccessibleName(QString::fromUtf8(row.name));
        }
        if (row.description != nullptr) {
            control->setAccessibleDescription(QString::fromUtf8(row.description));
        }
    }
}

// The input fields' names and tooltips, made from their rules, for the present state: the
// load field is named for the torque or the force, the wheel's field for the rack's teeth.
void TForm1::ShowFieldWords() {
    const auto state = std::make_pair(Design.GearingType == RackAndPinion, Design.ForceInput);
    if (fieldWordsShown_ == state) {
        return;
    }
    fieldWordsShown_ = state;
    const auto edits = Edits();
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        edits[i]->setAccessibleName(QString::fromStdString(FieldName(n)));
        edits[i]->setToolTip(QString::fromStdString(FieldHint(n)));
    }
}

void TForm1::ConnectButtons() {
    const std::pair<QPushButton *, void (TForm1::*)()> clicks[] = {
        {Button1, &TForm1::Button1Click}, {Button2, &TForm1::Button2Click},
        {Button3, &TForm1::Button3Click}, {Button4, &TForm1::Button4Click},
        {Button5, &TForm1::Button5Click}, {Button6, &TForm1::Button6Click},
        {Button7, &TForm1::Button7Click}, {Button8, &TForm1::Button8Click},
        {Button9, &TForm1::Button9Click}, {Button10, &TForm1::Button10Click}};
    for (const auto &[button, handler] : clicks) {
        connect(button, &QPushButton::clicked, this, handler);
    }
}

// The focus chain follows the order of Tab (focusNextPrevChild walks it).
void TForm1::CreateTabOrder() {
    const QList<QWidget *> order = TabOrder();
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void TForm1::StartTimer() {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(900);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();
}

void TForm1::FormCreate() {
    Design.ActiveField = 1;
    ShowView(View::Cylindrical);
    Edit1->setFocus(Qt::OtherFocusReason);

    const char *texts[] = {"20", "40", "0", "500", "15", "3", "1.117", "1.5", "400", "700", "200"};
    const auto edits = Edits();
    for (std::size_t i = 0; i < edits.size(); ++i) {
        edits[i]->setText(QString::fromLatin1(texts[i]));
    }
    ShowFieldWords();
    // The results of the default inputs, which the design state already holds.
    const std::pair<int, const char *> results[] = {
        {6, "4.079"}, {10, "6.730"}, {14, "6.730"}, {47, "101.0"}};
    for (const auto &[label, text] : results) {
        Label(label)->setText(QString::fromLatin1(text));
        Label(label)->adjustSize();
    }
    for (int label : {6, 10, 14}) {
        Label(label)->setToolTip(
            QString::fromStdString(StandardModuleHintOfText(Label(label)->text().toStdString())));
    }
    DescribeResults();
}

QList<QWidget *> TForm1::TabOrder() const {
    return {RadioButton1, RadioButton2, Edit1,        Edit2,       Edit3,   Edit4,
            Edit5,        Edit6,        Edit7,        Edit8,       Edit9,   Edit10,
            Edit11,       Button2,      Button3,      Button4,     Button5, Button6,
            Button7,      RadioButton3, RadioButton4, Button1,     Button8, Button9,
            Button10,     RadioButton5, RadioButton6, RadioButton7};
}

// Tab and Backtab walk the controls in the window's order. A set of switches is one stop: its
// checked button, at that button's place in the order; the unchecked ones are reached with the
// arrow keys or their accelerators, so that Space never switches by accident. Hidden and
// disabled controls are passed over.
bool TForm1::focusNextPrevChild(bool next) {
    const QList<QWidget *> order = TabOrder();
    const auto isStop = [](const QWidget *w) {
        if (!w->isVisible() || !w->isEnabled()) {
            return false;
        }
        const auto *radio = qobject_cast<const QRadioButton *>(w);
        return radio == nullptr || radio->isChecked();
    };
    const qsizetype count = order.size();
    qsizetype at = order.indexOf(focusWidget());
    if (at < 0) {
        at = next ? count - 1 : 0;
    }
    for (qsizetype step = 1; step <= count; ++step) {
        QWidget *candidate = order[((at + (next ? step : -step)) % count + count) % count];
        if (isStop(candidate)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void TForm1::ShowResults() {
    WriteModule(Label(6), FormatFixed(Design.mn_bend, 5, 3));
    WriteModule(Label(10), FormatFixed(Design.mn_cont, 5, 3));
    WriteModule(Label(14), FormatFixed(Design.mn, 5, 3));
    WriteField(Edit6, FormatInteger(Design.Scheme));
    WriteField(Edit7, FormatFixed(Design.KHbeta, 5, 3));
    WriteLabel(Label(47), FormatFixed(Design.b, 5, 1));
    WriteLabel(Label(46), FormatFixed(Design.psi_L, 5, 3));
    DescribeResults();
}

// What assistive technology reads beside a result's name: the value shown with its unit and,
// for a module, the standard modules of its tooltip; for the cone facewidth ratio, whether it
// lies outside the range that its blinking warns of.
void TForm1::DescribeResults() {
    for (const int n : {6, 10, 14, 47}) {
        QLabel *value = Label(n);
        QString description = value->text().trimmed() + QStringLiteral(" mm");
        if (!value->toolTip().isEmpty()) {
            description += QLatin1Char('\n') + value->toolTip();
        }
        value->setAccessibleDescription(description);
    }
    QString ratio = Label(46)->text().trimmed();
    if (!(Design.psi_L >= 0.25 && Design.psi_L <= 0.35)) {
        ratio += QStringLiteral(", outside 0.25 to 0.35");
    }
    Label(46)->setAccessibleDescription(ratio);
}

void TForm1::ShowErrorBox(const QString &text) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

bool TForm1::Guarded(const std::function<void()> &action) {
    try {
        action();
        LastPassFailed = false;
        failingField_ = 0;
        return true;
    } catch (const FloatError &error) {
        LastPassFailed = true;
        LastPassError = QString::fromLatin1(error.what());
        // The module labels show what the broken pass left: no standard module is offered for
        // them until a pass finishes.
        for (int label : {6, 10, 14}) {
            Label(label)->setToolTip(QString());
        }
        DescribeResults();
        ShowErrorBox(QString::fromLatin1(error.what()) + QLatin1Char('.'));
        // Back to the main window, unless the action came from a modal window still open.
        if (QApplication::activeModalWidget() == nullptr) {
            activateWindow();
        }
        return false;
    }
}

bool TForm1::ApplyChange(const std::function<void()> &write) {
    const auto pass = [this, &write] {
        write();
        ShowFieldWords();
        Recalculate();
        ShowResults();
    };
    if (switchDepth_ > 0) {
        try {
            pass();
            return true;
        } catch (const FloatError &error) {
            if (!pendingSwitchError_) {
                pendingSwitchError_ = error;
            }
            return false;
        }
    }
    return Guarded(pass);
}

// The fields show the taken texts as they are; their own checks are not run, since the table
// holds only valid numbers.
bool TForm1::MaterialChosen(uint16_t row, const QString &hardness, const QString &contact,
                            const QString &bending) {
    const MaterialTexts taken =
        TakeMaterial(hardness.toStdString(), contact.toStdString(), bending.toStdString());
    Edit11->setText(QString::fromStdString(taken.Hardness));
    Edit10->setText(QString::fromStdString(taken.Contact));
    Edit9->setText(QString::fromStdString(taken.Bending));
    return ApplyChange([row, &taken] { ApplyMaterial(row, taken); });
}

void TForm1::SchemeChosen(int32_t scheme) {
    Edit6->setText(QString::number(scheme));
    ApplyChange([scheme] { PickScheme(scheme); });
}

// A cone facewidth ratio outside 0.25 to 0.35 makes its value blink: red on one tick, black on
// the next. Both bounds are good values; a ratio that is not a number fails both comparisons
// and blinks.
void TForm1::Timer1Timer() {
    QLabel *ratio = Label(46);
    SetTextColour(ratio, Qt::black);
    if (Design.psi_L >= 0.25 && Design.psi_L <= 0.35) {
        return;
    }
    BlinkState = !BlinkState;
    if (BlinkState) {
        SetTextColour(ratio, QColor(255, 0, 0));
    }
}

// The window's limits are for its outer frame, but Qt sizes the client area; the frame is
// known only once the window system has framed the window, and may change when it does so
// after the first show. While the window still has its start-up size it is sized and centred
// again for the frame it got.
void TForm1::FitFrame() {
    const QWindow *window = windowHandle();
    const QMargins margins = window != nullptr ? window->frameMargins() : QMargins();
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    if (frame == fittedFrame_) {
        return;
    }
    const bool atStart = !centred_ || size() == StartFrameSize - fittedFrame_;
    fittedFrame_ = frame;
    setMaximumSize(MaximumFrameSize - frame);
    if (atStart) {
        resize(StartFrameSize - frame);
        if (const QScreen *screen = this->screen()) {
            // move() places the outer frame: centred on the available area where it fits,
            // else from its top-left corner, so that the frame's top and left edges, with
            // the title bar and the gearing types, are never off the screen.
            const QRect area = screen->availableGeometry();
            const auto place = [](int start, int room, int length) {
                return length <= room ? start + (room - length) / 2 : start;
            };
            move(place(area.x(), area.width(), StartFrameSize.width()),
                 place(area.y(), area.height(), StartFrameSize.height()));
        }
        centred_ = true;
    }
}

void TForm1::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    FitFrame();
}

void TForm1::moveEvent(QMoveEvent *event) {
    QWidget::moveEvent(event);
    if (centred_) {
        FitFrame();
    }
}

// The module table may still be open beside the main window; closing the main window ends
// the program all the same.
void TForm1::closeEvent(QCloseEvent *event) {
    event->accept();
    QApplication::exit(0);
}

void TForm1::Button1Click() {
    Materialova_tabulka->exec();
}
void TForm1::Button2Click() {
    Help_1->exec();
}
void TForm1::Button3Click() {
    Pudorysne_schema->exec();
}
void TForm1::Button4Click() {
    Help_3->exec();
}
void TForm1::Button5Click() {
    Help_4->exec();
}
void TForm1::Button6Click() {
    Materialova_tabulka->exec();
}
void TForm1::Button7Click() {
    Materialova_tabulka->exec();
}
// Ends the program at once: the event loop returns, whatever windows are open.
void TForm1::Button9Click() {
    QApplication::exit(0);
}
void TForm1::Button10Click() {
    Tabulka_modulu->show();
    Tabulka_modulu->raise();
    Tabulka_modulu->activateWindow();
}

} // namespace gearmod
