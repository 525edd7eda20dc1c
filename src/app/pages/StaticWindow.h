#pragma once

#include "app/look/LazyDialog.h"
#include "app/pages/PageLayout.h"

#include <QPoint>
#include <QSize>
#include <QString>

namespace gearmod {

class StaticPage;

// The common frame of the static windows: created hidden at its designed place with a fixed
// client size, the button-face colour, the palette's text colour in the 11-pixel sans, and a key
// handler that closes the window on Esc and ignores every other key. Its page is composed the
// first time the window is shown, so that creating the window at start-up costs next to nothing.
class StaticWindow : public LazyDialog {
    Q_OBJECT
public:
    // The painted page of the window, composed now if the window has not been shown yet.
    StaticPage *Page();

protected:
    StaticWindow(QWidget *parent, const QString &name, const QString &caption, QSize client,
                 QPoint place, Qt::WindowFlags flags);
    // Lays out what the window shows.
    virtual void Compose(PageLayout &page) const = 0;
    void BuildContent() override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Esc (character 27) closes the window: a modal show ends, a plain show is hidden. Every
    // other character is ignored.
    void FormKeyPress(QChar Key);
    bool ScrollByKey(const QKeyEvent *event);
    // On the first show: the window at its designed place inside the screen's available area,
    // moved in where it does not fit there; a page larger than the area is scrolled in a
    // window as large as the area.
    void PlaceOnScreen();

    StaticPage *page_ = nullptr;
    QPoint place_;
    bool placed_ = false;
};

} // namespace gearmod
