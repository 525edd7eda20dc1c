#pragma once

// Assistive technology reads the program's scroll areas and input fields through interfaces of
// the program's own in place of Qt 6.4's, which do not check what a client sends them. Any
// program on the desktop's accessibility bus may send anything:
// - Qt's interface of a scroll area (QScrollArea, and any QAbstractScrollArea without an
//   interface of its own) takes any index asked for one of its children and reads past the end
//   of its list, which ends the program. Here an index without a child has no child; the
//   children stay those of Qt's interface: the viewport, then the containers of the scroll bars
//   and the corner widget where they are shown.
// - Qt's interface of a line edit hangs for ever in a loop when it is asked for the word or the
//   sentence at the end of the field's text (the offset of the text's length, or -1, which
//   stands for it). Here there is no word and no sentence at the end; every other answer is the
//   one Qt's interface gives.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWidgetList>
#include <QWindow>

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

// Installed once, when the windows are created; safe to call again.
void UseCheckedAccessibleInterfaces();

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

// What a table of the program gives for a row and column where it has no cell: no cell, at row
// and column -1, spanning nothing and never selected. Qt's AT-SPI bridge asks a table for the
// cell at any row and column that a client sends and reads the cell's place from the answer
// without looking at it first, so a null answer would bring the program down. It is never
// handed to the accessibility cache.
QAccessibleInterface *NoTableCell();

} // namespace gearmod
