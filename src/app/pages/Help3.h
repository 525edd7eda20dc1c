#pragma once

#include "app/pages/StaticWindow.h"

namespace gearmod {

// The help on the face load distribution factor KHbeta: its range, what it depends on, and
// that a typed value stays in force until a scheme number is committed.
class THelp_3 : public StaticWindow {
    Q_OBJECT
public:
    explicit THelp_3(QWidget *parent = nullptr);

protected:
    void Compose(PageLayout &page) const override;
};

} // namespace gearmod
