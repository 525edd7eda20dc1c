#include "app/window/NavrhAccessible.h"

#include "app/look/CheckedAccessible.h"
#include "app/window/Navrh.h"
#include "app/window/NavrhControls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QSet>

#include <algorithm>

namespace gearmod {

namespace {

// The names of the labels that are not read, made when a reader first asks.
const QSet<QString> &UnreadNames() {
    static const QSet<QString> names = [] {
        QSet<QString> made;
        for (const std::size_t row : controls::UnreadRows) {
            made.insert(QStringLiteral("Label%1").arg(controls::Controls.at(row).number));
        }
        return made;
    }();
    return names;
}

// A widget of the main window whose children are read as Qt reads them (every child widget
// that is not a window of its own), less the unread labels.
class ReadChildrenAccessible : public ListedChildrenAccessible {
public:
    ReadChildrenAccessible(QWidget *widget, QAccessible::Role role)
        : ListedChildrenAccessible(widget, role) {}

private:
    QWidgetList Children() const override {
        QWidgetList children;
        for (QObject *object : widget()->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (child != nullptr && !child->isWindow() &&
                !UnreadNames().contains(child->objectName())) {
                children.append(child);
            }
        }
        return children;
    }
};

QAccessibleInterface *MainWindowAccessibleFactory(const QString &className, QObject *object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    if (className == QLatin1String(TForm1::staticMetaObject.className())) {
        return new ReadChildrenAccessible(static_cast<QWidget *>(object), QAccessible::Window);
    }
    // The panels, and the content that holds them and the other controls, stand in the main
    // window's scrolling frame.
    auto *widget = static_cast<QWidget *>(object);
    if (qobject_cast<TForm1 *>(widget->window()) == nullptr || widget->isWindow()) {
        return nullptr;
    }
    if (className == QLatin1String("QFrame")) {
        return new ReadChildrenAccessible(widget, QAccessible::Grouping);
    }
    if (className == QLatin1String("QWidget") && object->objectName() == QLatin1String("Content")) {
        return new ReadChildrenAccessible(widget, QAccessible::Client);
    }
    return nullptr;
}

} // namespace

void UseMainWindowAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(MainWindowAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace gearmod
