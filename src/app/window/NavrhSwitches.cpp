#include "app/window/Navrh.h"

#include "app/window/NavrhViews.h"
#include "engine/Global.h"
#include "engine/Inputs.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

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

void TForm1::FindViewControls() {
    for (std::size_t i = 0; i < ViewControls.size(); ++i) {
        viewControls_[i] = findChild<QWidget *>(QLatin1String(ViewControls[i].Control));
    }
    for (std::size_t i = 0; i < ViewFields.size(); ++i) {
        viewFields_[i] = findChild<QLineEdit *>(QLatin1String(ViewFields[i].Field));
    }
}

void TForm1::ShowView(View view) {
    const auto column = static_cast<std::size_t>(view);
    for (std::size_t i = 0; i < ViewControls.size(); ++i) {
        viewControls_[i]->setVisible(ViewControls[i].Shown[column]);
    }
    for (std::size_t i = 0; i < ViewFields.size(); ++i) {
        const FieldInView &row = ViewFields[i];
        if (const char *text = row.Text[column]) {
            viewFields_[i]->setText(QString::fromUtf8(text));
        }
        viewFields_[i]->setEnabled(row.Enabled[column]);
    }
    ShowLoadCaption(TorqueCaption);
}

void TForm1::ShowLoadCaption(const LoadCaption &caption) {
    Label(23)->setText(QString::fromUtf8(caption.Symbol));
    Label(24)->setText(QString::fromUtf8(caption.Index));
    Label(42)->setText(QString::fromUtf8(caption.Unit));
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
    ++switchDepth_;
    pendingSwitchError_.reset();
    Guarded([this, handler] {
        (this->*handler)();
        if (pendingSwitchError_) {
            const FloatFault fault = pendingSwitchError_->fault();
            pendingSwitchError_.reset();
            throw FloatError(fault);
        }
    });
    --switchDepth_;
}

void TForm1::RadioButton1Click() {
    if (!RadioButton1->isChecked()) {
        return;
    }
    RadioButton6->setChecked(true);
    ShowView(View::Cylindrical);
    ApplyChange(ChooseCylindrical);
}

void TForm1::RadioButton2Click() {
    if (!RadioButton2->isChecked()) {
        return;
    }
    RadioButton6->setChecked(true);
    ShowView(View::BevelAtBackCone);
    // From the midst of the width this runs the whole bevel switch once more as
    // RadioButton3's handler, which then finds RadioButton3 checked and goes on.
    RadioButton3->setChecked(true);
    ApplyChange(ChooseBevel);
}

void TForm1::RadioButton4Click() {
    if (RadioButton4->isChecked()) {
        ShowView(View::BevelAtMidst);
    }
    ApplyChange(ChooseMidstOfWidth);
}

void TForm1::RadioButton5Click() {
    if (!RadioButton5->isChecked()) {
        return;
    }
    RadioButton6->setChecked(true);
    ShowView(View::Rack);
    ApplyChange(ChooseRack);
}

void TForm1::RadioButton6Click() {
    ShowLoadCaption(TorqueCaption);
    ApplyChange(ChooseTorque);
}

void TForm1::RadioButton7Click() {
    ShowLoadCaption(ForceCaption);
    ApplyChange(ChooseForce);
}

} // namespace gearmod
