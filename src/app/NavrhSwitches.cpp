#include "Navrh.h"

#include "Global.h"
#include "SvgPicture.h"
#include "Vypocet.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>
#include <initializer_list>

namespace {

void SetVisible(std::initializer_list<QWidget *> widgets, bool visible) {
    for (QWidget *w : widgets) {
        w->setVisible(visible);
    }
}

// The glyph and unit of the load row: T1 [N·m] for the pinion's torque, F2 [N] for the force in
// the rack.
struct LoadRow {
    const char *symbol;
    const char *index;
    const char *unit;
};
constexpr LoadRow TorqueRow{"T", "1", "[N·m]"};
constexpr LoadRow ForceRow{"F", "2", "[N]"};

void SetLoadRow(const TForm1 *form, const LoadRow &row) {
    form->Label(23)->setText(QString::fromUtf8(row.symbol));
    form->Label(24)->setText(QString::fromUtf8(row.index));
    form->Label(42)->setText(QString::fromUtf8(row.unit));
}

} // namespace

void TForm1::ConnectSwitches() {
    // Each set of switches is a group of its own. Left to themselves, Qt's radio buttons group
    // with every radio button below the same parent, the panels' ones included, and a click on
    // the checked gearing type would then uncheck it.
    for (const auto &members :
         {std::initializer_list<QRadioButton *>{RadioButton1, RadioButton2, RadioButton5},
          {RadioButton3, RadioButton4},
          {RadioButton6, RadioButton7}}) {
        auto *group = new QButtonGroup(this);
        for (QRadioButton *button : members) {
            group->addButton(button);
        }
    }
    // A switch acts when its button becomes checked, by the user or by the program, and never
    // when it is already checked: toggled(true) is exactly that.
    const std::pair<QRadioButton *, void (TForm1::*)()> handlers[] = {
        {RadioButton1, &TForm1::RadioButton1Click}, {RadioButton2, &TForm1::RadioButton2Click},
        {RadioButton3, &TForm1::RadioButton2Click}, {RadioButton4, &TForm1::RadioButton4Click},
        {RadioButton5, &TForm1::RadioButton5Click}, {RadioButton6, &TForm1::RadioButton6Click},
        {RadioButton7, &TForm1::RadioButton7Click}};
    for (const auto &[button, handler] : handlers) {
        connect(button, &QRadioButton::toggled, this, [this, handler = handler](bool checked) {
            if (checked) {
                RunSwitch(handler);
            }
        });
    }
}

// Switches nest: the gearing type switches check RadioButton6, and the bevel switch checks
// RadioButton3, whose handler is the bevel switch itself. A floating-point error of an inner
// run ends that run; the outer run still completes its own steps so that the view and the
// design state agree on the new gearing type, and one error box reports the failure.
void TForm1::RunSwitch(void (TForm1::*handler)()) {
    if (switchDepth_ > 0) {
        try {
            (this->*handler)();
        } catch (const FloatError &error) {
            if (!pendingSwitchError_) {
                pendingSwitchError_ = error;
            }
        }
        return;
    }
    ++switchDepth_;
    pendingSwitchError_.reset();
    Guarded([this, handler] {
        try {
            (this->*handler)();
        } catch (const FloatError &error) {
            if (!pendingSwitchError_) {
                pendingSwitchError_ = error;
            }
        }
        if (pendingSwitchError_) {
            const FloatError error = *pendingSwitchError_;
            pendingSwitchError_.reset();
            throw error;
        }
    });
    --switchDepth_;
}

void TForm1::RecalculateAndShow() {
    Recalculate();
    ShowResults();
}

void TForm1::RadioButton1Click() {
    if (!RadioButton1->isChecked()) {
        return;
    }
    RadioButton6->setChecked(true);
    Design.GearingType = 1;
    SetVisible({Panel1, Panel4, Label(22), Label(46), Image(3), Image(4), Image(5), Image(6),
                Image(9), Image(10), Image(11), Image(12), Image(14), Image(15)},
               false);
    SetVisible({Image(1), Image(2), Image(7), Image(8), Image(13)}, true);
    SetLoadRow(this, TorqueRow);
    Edit3->setEnabled(true);
    Design.z2 = 40;
    Edit2->setText(QStringLiteral("40"));
    Edit2->setEnabled(true);
    Design.Scheme = 3;
    RecalculateAndShow();
}

void TForm1::RadioButton2Click() {
    if (!RadioButton2->isChecked()) {
        return;
    }
    RadioButton6->setChecked(true);
    Design.GearingType = 3;
    Panel1->show();
    Panel4->hide();
    Label(22)->show();
    SetVisible({Image(1), Image(2), Image(5), Image(6), Image(7), Image(8), Image(11), Image(12),
                Image(13), Image(15)},
               false);
    SetVisible({Image(3), Image(4), Image(9), Image(10), Label(46), Image(14)}, true);
    // A straight bevel pair: the helix angle is 0, with what the helix-angle field derives
    // for it.
    Design.beta = 0;
    Design.fH = 770;
    Design.psi_d1 = std::cos(Design.beta) * Design.psi_m / Design.z1;
    Edit3->setText(QStringLiteral("0"));
    Edit3->setEnabled(false);
    SetLoadRow(this, TorqueRow);
    Design.z2 = 40;
    Edit2->setText(QStringLiteral("40"));
    Edit2->setEnabled(true);
    // From the midst of the width this runs the whole bevel switch once more as
    // RadioButton3's handler, which then finds RadioButton3 checked and returns.
    RadioButton3->setChecked(true);
    Design.Scheme = 1;
    Design.VirtualGear = 1;
    RecalculateAndShow();
}

void TForm1::RadioButton4Click() {
    if (RadioButton4->isChecked()) {
        Design.VirtualGear = 2;
        SetVisible({Image(1), Image(2), Image(3), Image(4), Image(7), Image(8), Image(9), Image(10),
                    Label(46)},
                   false);
        SetVisible({Image(5), Image(6), Image(11), Image(12)}, true);
    }
    RecalculateAndShow();
}

void TForm1::RadioButton5Click() {
    if (!RadioButton5->isChecked()) {
        return;
    }
    RadioButton6->setChecked(true);
    Design.GearingType = 4;
    Panel1->hide();
    Panel4->show();
    SetVisible({Label(22), Label(46), Image(3), Image(4), Image(5), Image(6), Image(9), Image(10),
                Image(11), Image(12), Image(13), Image(14)},
               false);
    SetVisible({Image(1), Image(2), Image(7), Image(8), Image(15)}, true);
    Edit3->setEnabled(true);
    Design.z2 = RackTeeth; // an infinite number of teeth
    Edit2->setText(QStringLiteral("oo"));
    Edit2->setEnabled(false);
    Design.Scheme = 3;
    RecalculateAndShow();
}

void TForm1::RadioButton6Click() {
    SetLoadRow(this, TorqueRow);
    Design.ForceInput = false;
    // The number in the load field stays and is taken over as the new quantity.
    Design.T1 = Design.F2;
    RecalculateAndShow();
}

void TForm1::RadioButton7Click() {
    SetLoadRow(this, ForceRow);
    Design.ForceInput = true;
    Design.F2 = Design.T1;
    RecalculateAndShow();
}
