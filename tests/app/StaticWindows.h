#pragma once

#include "TestProgram.h"
#include "app/pages/Help1.h"
#include "app/pages/Help3.h"
#include "app/pages/Help4.h"
#include "app/pages/Moduly.h"
#include "app/pages/PageLayout.h"
#include "app/pages/StaticPage.h"
#include "app/pages/StaticWindow.h"

#include <QMetaType>
#include <QTest>

#include <initializer_list>

// The windows whose content is one painted page: the three help windows and the module table.
enum class Which { Help1, Help3, Help4, Moduly };
Q_DECLARE_METATYPE(Which)

namespace gearmod {

inline StaticWindow *Window(Which which) {
    switch (which) {
    case Which::Help1:
        return Windows().Help_1;
    case Which::Help3:
        return Windows().Help_3;
    case Which::Help4:
        return Windows().Help_4;
    case Which::Moduly:
        return Windows().Tabulka_modulu;
    }
    return nullptr;
}

// Whether the window's page has been composed: the page is then one of its children.
inline bool HasPage(const StaticWindow *window) {
    return window->findChild<StaticPage *>() != nullptr;
}

inline const PageLayout &Layout(Which which) {
    return Window(which)->Page()->Layout();
}

// One data row per window, named by the window's object name, in a column "which".
inline void AddWindowRows(std::initializer_list<Which> windows) {
    QTest::addColumn<Which>("which");
    for (const Which which : windows) {
        QTest::newRow(qPrintable(Window(which)->objectName())) << which;
    }
}

} // namespace gearmod
