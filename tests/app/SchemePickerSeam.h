#pragma once

#include "TestProgram.h"
#include "app/tables/Schemata.h"

#include <QPixmap>

#include <cstdint>
#include <functional>
#include <utility>

namespace gearmod {

// What the scheme picker's tests reach beyond its controls: the hot area it holds for the
// mouse, the bitmap it composes its frame in, and its warning sound, which a test replaces to
// hear it (or to keep it quiet).
struct SchemePickerSeam {
    static int32_t HoverArea() { return Windows().Pudorysne_schema->HoverArea; }
    static const QPixmap &OffscreenBitmap() { return Windows().Pudorysne_schema->OffscreenBitmap; }
    static void ReplaceWarningBeep(std::function<void()> beep) {
        Windows().Pudorysne_schema->WarningBeep = std::move(beep);
    }
};

} // namespace gearmod
