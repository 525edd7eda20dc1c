#include "app/pages/StaticWindow.h"

#include "app/look/ScreenPlace.h"
#include "app/look/WindowLook.h"
#include "app/pages/StaticPage.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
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
    // The page's listed lines are marked in the context of the window's own class.
    PageLayout layout(metaObject()->className());
    Compose(layout);
    page_ = new StaticPage(this, std::move(layout));
    page_->setGeometry(rect());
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

// On a page that scrolls, the arrow keys move it by a step, Page Up and Page Down by what the
// window shows, Home and End to its top and bottom (the keys that a table of the page does not
// take for its cells).
bool StaticWindow::ScrollByKey(const QKeyEvent *event) {
    auto *scroll = findChild<QScrollArea *>(QStringLiteral("ScrollBox"));
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (scroll == nullptr || (modifiers != Qt::NoModifier && modifiers != Qt::ControlModifier)) {
        return false;
    }
    QScrollBar *down = scroll->verticalScrollBar();
    QScrollBar *across = scroll->horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_Up:
        down->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Down:
        down->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_Left:
        across->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Right:
        across->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_PageUp:
        down->triggerAction(QAbstractSlider::SliderPageStepSub);
        return true;
    case Qt::Key_PageDown:
        down->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return true;
    case Qt::Key_Home:
        down->triggerAction(QAbstractSlider::SliderToMinimum);
        across->triggerAction(QAbstractSlider::SliderToMinimum);
        return true;
    case Qt::Key_End:
        down->triggerAction(QAbstractSlider::SliderToMaximum);
        return true;
    default:
        return false;
    }
}

void StaticWindow::keyPressEvent(QKeyEvent *event) {
    // Every key is taken here, so that none reaches the dialog's own handling of Enter.
    event->accept();
    if (ScrollByKey(event)) {
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        FormKeyPress(QChar(27));
    } else if (!event->text().isEmpty()) {
        FormKeyPress(event->text().at(0));
    }
}

} // namespace gearmod
