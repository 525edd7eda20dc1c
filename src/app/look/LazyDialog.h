#pragma once

#include <QDialog>

namespace gearmod {

// A secondary window whose object exists from the program's start, with its name, place,
// caption and modality, and whose contents are made the first time they are needed: when the
// window is first shown (before it shows, so that they are laid out and shown with it), or when
// a caller asks for them earlier.
class LazyDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    void setVisible(bool visible) override {
        if (visible) {
            EnsureContent();
        }
        QDialog::setVisible(visible);
    }

protected:
    void EnsureContent() {
        if (!built_) {
            built_ = true;
            BuildContent();
        }
    }
    // Makes the window's controls, once.
    virtual void BuildContent() = 0;

private:
    bool built_ = false;
};

} // namespace gearmod
