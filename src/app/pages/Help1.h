#pragma once

#include "app/pages/StaticWindow.h"

namespace gearmod {

// The help on the facewidth ratio: the three ratios psi_m, psi_d1 and psi_L with their
// formulas, a legend of their letters and the usual ranges for cylindrical and bevel gears.
class THelp_1 : public StaticWindow {
    Q_OBJECT
public:
    explicit THelp_1(QWidget *parent = nullptr);

protected:
    void Compose(PageLayout &page) const override;
};

} // namespace gearmod
