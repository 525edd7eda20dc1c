#pragma once

#include "app/pages/PageLayout.h"

#include <QWidget>

namespace gearmod {

// The painted page of a static window: one widget that draws the runs of text, the frames and
// the fraction bars of its layout with QPainter at the device's pixel ratio. Assistive
// technology reads it through an accessible interface of its own: a pane of the page's parts
// as they are read (PageLayout::Reading), each block of lines a static text with a text
// interface whose letters stand where they are drawn, each table a table of cells.
class StaticPage : public QWidget {
    Q_OBJECT
public:
    StaticPage(QWidget *window, PageLayout layout);
    const PageLayout &Layout() const { return layout_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PageLayout layout_;
};

} // namespace gearmod
