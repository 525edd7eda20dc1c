#pragma once

#include "app/pages/StaticWindow.h"

namespace gearmod {

// The help on the application factor KA: the approximate values of KA by the loading of the
// gearbox from its prime mover and from its driven machine, with examples of both kinds of
// machine.
class THelp_4 : public StaticWindow {
    Q_OBJECT
public:
    explicit THelp_4(QWidget *parent = nullptr);

protected:
    void Compose(PageLayout &page) const override;
};

} // namespace gearmod
