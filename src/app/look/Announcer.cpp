#include "app/look/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace gearmod {

namespace {

QAccessibleInterface *AnnouncerAccessibleFactory(const QString &className, QObject *object) {
    if (className == QLatin1String(Announcer::staticMetaObject.className()) && object != nullptr &&
        object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    }
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *parent) : QWidget(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(AnnouncerAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

// The text is named before the notification shows, so that a reader that asks for the name of
// what showed hears the new text.
void Announcer::Announce(const QString &text) {
    setAccessibleName(text);
    hide();
    show();
}

} // namespace gearmod
