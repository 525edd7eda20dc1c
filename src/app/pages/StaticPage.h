#pragma once

#include "app/pages/PageLayout.h"

#include <QWidget>

namespace gearmod {

// The painted page of a static window: one widget that draws the runs of text, the frames and
// the fraction bars of its layout with QPainter at the device's pixel ratio. Assistive
// technology reads it through an accessible interface of its own: a pane whose children are
// the runs as static texts in reading order, and whose description is the whole text.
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
