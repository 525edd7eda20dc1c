#pragma once

// What assistive technology reads of the program's widgets where Qt's own interfaces of them are
// at fault. Any program on the desktop's accessibility bus may send anything, and a screen
// reader reads what it is given. Qt 6.4's interfaces of a scroll area, a line edit and an item
// view, and the AT-SPI bridge that reads them, are at fault in a few calls (each is named where
// it is answered, in CheckedAccessible.cpp): an index past a scroll area's children and a row
// outside a view end the program, the word at the end of a field's text is searched for ever,
// and a field's value is read one character short. For these widgets the program's interfaces
// answer those calls and leave every other one to Qt's own interface of the widget. The first
// Qt version in which the faults are mended is not known: the interfaces stand in for Qt's
// through the whole Qt 6 series. The calls that Qt's bridge cannot take at all are kept from it
// by AccessibilityBusGuard.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWidgetList>
#include <QWindow>

#include <cstddef>
#include <vector>

class QAccessibleInterface;

namespace gearmod {

// A widget whose children for assistive technology are a list of widgets of its own choosing:
// an index outside the list has no child, and an interface that is not of a listed widget has
// no index.
class ListedChildrenAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

protected:
    virtual QWidgetList Children() const = 0;
};

// The interfaces that stand in for Qt's and the guard of the accessibility bus, installed once,
// when the windows are created; safe to call again.
void UseCheckedAccessibleInterfaces();

// Whether assistive technology (a screen reader, an on-screen keyboard) is writing a widget's text
// at this moment, through the program's interface of a line edit: setting its value, inserting,
// deleting or replacing text. Such a text is the user's, as one typed is, although Qt marks the
// field unmodified after it.
bool WritingFromOutside();

// A part of a widget that is no widget of its own (a cell of a grid, an area of a drawing), for
// assistive technology: it has no children and no object, its text cannot be set, and it is no
// longer valid once its widget is gone.
template <typename Owner> class PartAccessible : public QAccessibleInterface {
public:
    explicit PartAccessible(Owner *owner) : owner_(owner) {}

    bool isValid() const override { return owner_ != nullptr; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override {
        return owner_ != nullptr ? owner_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(owner_.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}

protected:
    QPointer<Owner> owner_;
};

// The interfaces of a widget's parts, made when first asked for and handed to the accessibility
// cache, which they are taken out of again when the widget's interface goes. An index outside
// the parts has no part.
class PartInterfaces {
public:
    explicit PartInterfaces(std::size_t count) : ids_(count, 0) {}
    ~PartInterfaces() {
        for (const QAccessible::Id id : ids_) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }
    PartInterfaces(const PartInterfaces &) = delete;
    PartInterfaces &operator=(const PartInterfaces &) = delete;

    int Count() const { return static_cast<int>(ids_.size()); }
    // The part at `index`, made by `make(index)` the first time it is asked for.
    template <typename Make> QAccessibleInterface *At(int index, Make make) const {
        if (index < 0 || index >= Count()) {
            return nullptr;
        }
        QAccessible::Id &id = ids_[static_cast<std::size_t>(index)];
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(make(index));
        }
        return QAccessible::accessibleInterface(id);
    }
    // The index of a part made so far, or -1.
    int IndexOf(const QAccessibleInterface *part) const {
        for (std::size_t i = 0; i < ids_.size(); ++i) {
            if (ids_[i] != 0 && QAccessible::accessibleInterface(ids_[i]) == part) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

private:
    mutable std::vector<QAccessible::Id> ids_;
};

// What a table of the program gives for a row and column where it has no cell: no cell, at row
// and column -1, spanning nothing and never selected. Qt's AT-SPI bridge (Qt 6.4 and later 6.x,
// the first fixed version is not known) asks a table for the cell at any row and column that a
// client sends and reads the cell's place and selection from the answer without looking at it
// first (GetRowExtentAt, GetColumnExtentAt, IsSelected), so a null answer would bring the
// program down. It is never handed to the accessibility cache. With a later Qt there is no
// cell, as the table interface has it.
QAccessibleInterface *NoTableCell();

} // namespace gearmod
