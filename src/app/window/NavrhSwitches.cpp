#include "app/window/Navrh.h"

#include "app/window/NavrhViews.h"
#include "engine/Global.h"
#include "engine/Inputs.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QString>

#include <initializer_list>

namespace gearmod {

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

void TForm1::ShowView(View view) {
    const auto column = static_cast<std::size_t>(view);
    for (std::size_t i = 0; i < ViewControls.size(); ++i) {
        viewControls_[i]->setVisible(ViewControls[i].Shown[column]);
    }
    for (const FieldInView &row : ViewFields) {
        if (row.Rewritten[column]) {
            Field(row.Field)->setText(QString::fromStdString(FieldText(row.Field, state_.Design)));
        }
        Field(row.Field)->setEnabled(row.Enabled[column]);
    }
    ShowLoadCaption(TorqueCaption);
}

void TForm1::ShowLoadCaption(const LoadCaption &caption) {
    loadCaption_.Symbol->setText(QString::fromUtf8(caption.Symbol));
    loadCaption_.Index->setText(QString::fromUtf8(caption.Index));
    loadCaption_.Unit->setText(QString::fromUtf8(caption.Unit));
}

// Switches nest: the gearing type switches check RadioButton6, and the bevel switch checks
// RadioButton3, whose handler is the bevel switch itself. A floating-point error of an inner
// run ends that run's pass; the outer run still completes its own steps so that the view and
// the design state agree on the new gearing type, and one error box reports the failure.
void TForm1::RunSwitch(void (TForm1::*handler)()) {
    if (switchDepth_ > 0) {
        (this->*handler)();
        return;
    }
    // The button is checked already; should the switch fail for anything but a floating-point
    // error, the guard checks the one before it again. Should the guard's own snapshot fail
    // (memory running out), the switches as they stood are checked again all the same.
    const ChangeGuard guard = [this] {
        try {
            return ChangeGuard(*this);
        } catch (...) {
            ShowSwitches(state_.SwitchesSettled);
            throw;
        }
    }();
    const QScopedValueRollback<int> nested(switchDepth_, 1);
    pendingSwitchError_.reset();
    Guarded([this, handler] {
        (this->*handler)();
        if (pendingSwitchError_) {
            const FloatFault fault = pendingSwitchError_->fault();
            pendingSwitchError_.reset();
            throw FloatError(fault);
        }
    });
}

void TForm1::SettleSwitches() {
    const auto switches = Switches();
    for (std::size_t i = 0; i < switches.size(); ++i) {
        state_.SwitchesSettled[i] = switches[i]->isChecked();
    }
}

void TForm1::ShowSwitches(const std::array<bool, 7> &checked) {
    const auto switches = Switches();
    for (std::size_t i = 0; i < switches.size(); ++i) {
        if (checked[i]) {
            // The group unchecks the others of its set; no switch runs.
            const QSignalBlocker quiet(switches[i]);
            switches[i]->setChecked(true);
        }
    }
    if (RadioButton2->isChecked()) {
        ShowView(RadioButton4->isChecked() ? View::BevelAtMidst : View::BevelAtBackCone);
    } else {
        ShowView(RadioButton5->isChecked() ? View::Rack : View::Cylindrical);
    }
    ShowLoadCaption(RadioButton7->isChecked() ? ForceCaption : TorqueCaption);
}

// A view shows the fields that it writes anew with the values that its switch has just set,
// so it is shown after the switch's write and before the pass.

void TForm1::RadioButton1Click() {
    if (!RadioButton1->isChecked()) {
        return;
    }
    RadioButton6->setChecked(true);
    ApplyChange([this] {
        ChooseCylindrical(state_.Design);
        ShowView(View::Cylindrical);
    });
}

void TForm1::RadioButton2Click() {
    if (!RadioButton2->isChecked()) {
        return;
    }
    RadioButton6->setChecked(true);
    // From the midst of the width this runs the whole bevel switch once more as
    // RadioButton3's handler, which then finds RadioButton3 checked and goes on.
    RadioButton3->setChecked(true);
    ApplyChange([this] {
        ChooseBevel(state_.Design);
        ShowView(View::BevelAtBackCone);
    });
}

void TForm1::RadioButton4Click() {
    ApplyChange([this] {
        ChooseMidstOfWidth(state_.Design);
        if (RadioButton4->isChecked()) {
            ShowView(View::BevelAtMidst);
        }
    });
}

void TForm1::RadioButton5Click() {
    if (!RadioButton5->isChecked()) {
        return;
    }
    RadioButton6->setChecked(true);
    ApplyChange([this] {
        ChooseRack(state_.Design);
        ShowView(View::Rack);
    });
}

void TForm1::RadioButton6Click() {
    ShowLoadCaption(TorqueCaption);
    ApplyChange([this] { ChooseTorque(state_.Design); });
}

void TForm1::RadioButton7Click() {
    ShowLoadCaption(ForceCaption);
    ApplyChange([this] { ChooseForce(state_.Design); });
}

} // namespace gearmod
