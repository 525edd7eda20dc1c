#pragma once

#include "app/pages/StaticWindow.h"

namespace gearmod {

// The table of normal modules: a reference window shown beside the main window without
// blocking it. Its content is fixed; it reads and writes nothing of the design state. Closing it
// (Esc or the close box) only hides it, so that it comes back where the user left it.
class TTabulka_modulu : public StaticWindow {
    Q_OBJECT
public:
    explicit TTabulka_modulu(QWidget *parent = nullptr);

protected:
    void Compose(PageLayout &page) const override;
};

extern TTabulka_modulu *Tabulka_modulu;

} // namespace gearmod
