/*
 * Runs a fixed-size dialog around one painted page. Compose() fills a layout, BuildContent() turns
 * it into the page, and the first show fits the window to the screen, with scrolling if needed.
 * Key presses are narrowed to single characters for FormKeyPress().
 */
#include "app/pages/StaticWindow.h"

#include "app/look/ScreenPlace.h"
#include "app/look/WindowLook.h"
#include "app/pages/StaticPage.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QShowEvent>

#include <utility>

namespace gearmod {

StaticWindow::StaticWindow(QWidget *parent, const QString &name, const QString &caption,
                           QSize client, QPoint place, Qt::WindowFlags flags)
    : LazyDialog(parent, flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(client);
    // A top-level window's position is that of its outer frame, as the designed places are.
    move(place);
    place_ = place;
    UseButtonFace(this);
    setFont(SansFont(11));
}

StaticPage *StaticWindow::Page() {
    EnsureContent();
    return page_;
}

void StaticWindow::BuildContent() {
    PageLayout layout;
    Compose(layout);
    page_ = new StaticPage(this, std::move(layout));
    page_->setGeometry(rect());
    // A child added to a window already on screen stays hidden until shown; otherwise it appears
    // together with the window.
    if (isVisible()) {
        page_->show();
    }
}

void StaticWindow::showEvent(QShowEvent *event) {
    LazyDialog::showEvent(event);
    if (!placed_) {
        // Set first, so later shows neither move the window again nor add a second scroll box.
        placed_ = true;
        PlaceOnScreen();
    }
}

void StaticWindow::PlaceOnScreen() {
    const QSize fitting = FittingClientSize(size(), FrameMarginsOf(this), AvailableAreaAt(place_));
    if (fitting != size() && page_ != nullptr) {
        auto *scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("ScrollBox"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setWidget(page_);
        // The window must shrink before rect() is read for the scroll box. The page keeps its full
        // size inside it.
        setFixedSize(fitting);
        scroll->setGeometry(rect());
        scroll->show();
    }
    OpenInside(this, place_);
}

void StaticWindow::FormKeyPress(QChar Key) {
    if (Key == QChar(27)) {
        reject();
    }
}

void StaticWindow::keyPressEvent(QKeyEvent *event) {
    // Every key is taken here, so that none reaches the dialog's own handling of Enter.
    event->accept();
    // Escape is passed on as character 27. Keys that produce no text do nothing.
    if (event->key() == Qt::Key_Escape) {
        FormKeyPress(QChar(27));
    } else if (!event->text().isEmpty()) {
        FormKeyPress(event->text().at(0));
    }
}

} // namespace gearmod
