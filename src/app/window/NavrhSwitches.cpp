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

using namespace controls; // the window's table

void TForm1::ConnectSwitches() {
    // Each set of switches, the switches on one holder, is a group of its own. Left to
    // themselves, Qt's radio buttons group with every radio button below the same parent, the
    // panels' ones included, and a click on the checked gearing type would then uncheck it.
    for (const Holder on :
         {Holder::Form, Holder::Panel1, Holder::Panel2, Holder::Panel3, Holder::Panel4}) {
        QButtonGroup *group = nullptr;
        for (const std::size_t row : controls::SwitchRows) {
            if (Controls.at(row).parent != on) {
                continue;
            }
            if (group == nullptr) {
                group = new QButtonGroup(this);
            }
            group->addButton(static_cast<QRadioButton *>(widgets_.at(row)));
        }
    }
    // A switch acts when its button becomes checked, by the user or by the program, and never
    // when it is already checked: toggled(true) is exactly that. Switch n's handler at n - 1.
    constexpr std::array handlers{&TForm1::RadioButton1Click, &TForm1::RadioButton2Click,
                                  &TForm1::RadioButton2Click, &TForm1::RadioButton4Click,
                                  &TForm1::RadioButton5Click, &TForm1::RadioButton6Click,
                                  &TForm1::RadioButton7Click};
    static_assert(handlers.size() == SwitchCount, "every switch has its handler");
    const auto switches = Switches();
    for (std::size_t i = 0; i < SwitchCount; ++i) {
        connect(switches.at(i), &QRadioButton::toggled, this,
                [this, handler = handlers.at(i)](bool checked) {
                    if (checked) {
                        RunSwitch(handler);
                    }
                });
    }
}

std::array<QRadioButton *, SwitchCount> TForm1::Switches() const {
    std::array<QRadioButton *, SwitchCount> switches{};
    for (std::size_t i = 0; i < SwitchCount; ++i) {
        switches[i] = Radio(static_cast<Switch>(i + 1));
    }
    return switches;
}

// The controls that the views show and hide, and the fields that they set.
void TForm1::ShowView(View view) {
    for (const std::size_t row : controls::ViewRows) {
        widgets_.at(row)->setVisible(Controls.at(row).shown.Has(view));
    }
    for (const std::size_t row : controls::ViewFieldRows) {
        const ControlRow &field = Controls.at(row);
        if (field.rewritten.Has(view)) {
            Edit(field.field)
                ->setText(QString::fromStdString(FieldText(field.number, state_.Design)));
        }
        Edit(field.field)->setEnabled(field.enabled.Has(view));
    }
    ShowLoadCaption(TorqueCaption);
}

void TForm1::ShowLoadCaption(const LoadCaption &caption) {
    LabelAt(controls::LoadSymbolRow)->setText(QString::fromUtf8(caption.Symbol));
    LabelAt(controls::LoadIndexRow)->setText(QString::fromUtf8(caption.Index));
    LabelAt(controls::LoadUnitRow)->setText(QString::fromUtf8(caption.Unit));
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

void TForm1::ShowSwitches(const std::array<bool, SwitchCount> &checked) {
    const auto switches = Switches();
    for (std::size_t i = 0; i < switches.size(); ++i) {
        if (checked[i]) {
            // The group unchecks the others of its set; no switch runs.
            const QSignalBlocker quiet(switches[i]);
            switches[i]->setChecked(true);
        }
    }
    if (Radio(Switch::Bevel)->isChecked()) {
        ShowView(Radio(Switch::AtMidst)->isChecked() ? View::BevelAtMidst : View::BevelAtBackCone);
    } else {
        ShowView(Radio(Switch::Rack)->isChecked() ? View::Rack : View::Cylindrical);
    }
    ShowLoadCaption(Radio(Switch::Force)->isChecked() ? ForceCaption : TorqueCaption);
}

// A view shows the fields that it writes anew with the values that its switch has just set,
// so it is shown after the switch's write and before the pass.

void TForm1::RadioButton1Click() {
    if (!Radio(Switch::Cylindrical)->isChecked()) {
        return;
    }
    Radio(Switch::Torque)->setChecked(true);
    ApplyChange([this] {
        ChooseCylindrical(state_.Design);
        ShowView(View::Cylindrical);
    });
}

void TForm1::RadioButton2Click() {
    if (!Radio(Switch::Bevel)->isChecked()) {
        return;
    }
    Radio(Switch::Torque)->setChecked(true);
    // From the midst of the width this runs the whole bevel switch once more as
    // RadioButton3's handler, which then finds RadioButton3 checked and goes on.
    Radio(Switch::AtBackCone)->setChecked(true);
    ApplyChange([this] {
        ChooseBevel(state_.Design);
        ShowView(View::BevelAtBackCone);
    });
}

void TForm1::RadioButton4Click() {
    ApplyChange([this] {
        ChooseMidstOfWidth(state_.Design);
        if (Radio(Switch::AtMidst)->isChecked()) {
            ShowView(View::BevelAtMidst);
        }
    });
}

void TForm1::RadioButton5Click() {
    if (!Radio(Switch::Rack)->isChecked()) {
        return;
    }
    Radio(Switch::Torque)->setChecked(true);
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
