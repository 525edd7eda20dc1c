#pragma once

#include "app/pages/StaticWindow.h"
#include "engine/StandardModules.h"

#include <array>

namespace gearmod {

// The table of normal modules: a reference window shown beside the main window without
// blocking it. Its content is fixed; it reads and writes nothing of the design state. Closing it
// (Esc or the close box) only hides it, so that it comes back where the user left it. The main
// window tells it the candidates for its estimate, the standard module of each rank at or above
// the governing module, which it marks out among the others.
class TTabulka_modulu : public StaticWindow {
    Q_OBJECT
public:
    explicit TTabulka_modulu(QWidget *parent = nullptr);

    // The candidates of rank 1 and rank 2 (nullptr: none in that rank, or no estimate); each is
    // one of the modules of its rank.
    void MarkCandidates(const std::array<const NormalModule *, 2> &candidates);

protected:
    void Compose(PageLayout &page) const override;
    void BuildContent() override;

private:
    void ShowMarks();
    std::array<const NormalModule *, 2> candidates_{};
    bool pageMade_ = false;
};

} // namespace gearmod
