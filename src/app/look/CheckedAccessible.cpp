#include "app/look/CheckedAccessible.h"

#include "app/look/AccessibilityBusGuard.h"

#include <QAccessible>
#include <QColor>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>

namespace gearmod {

namespace {

// Whether assistive technology is writing a widget's text through the program's interface of it.
bool writingFromOutside = false;

#if QT_VERSION < QT_VERSION_CHECK(7, 0, 0)

// Qt's own interfaces of its widgets (QAccessibleLineEdit, QAccessibleTable, ...) are not
// exported by Qt, and Qt's factory of them is not public: the program reaches Qt's own interface
// of a widget by asking for the widget's interface while its own factory stands aside. Qt keeps
// that interface in its cache for the widget, beside the program's, and takes both out when the
// widget goes; the program's is the one asked for afterwards.
bool standAside = false;

QAccessible::Id QtOwnInterface(QObject *object) {
    standAside = true;
    QAccessibleInterface *own = QAccessible::queryAccessibleInterface(object);
    standAside = false;
    return own != nullptr ? QAccessible::uniqueId(own) : 0;
}

// An object's interface that answers everything as Qt's own interface of the object does; the
// classes below take over only the calls of Qt's that are at fault.
class QtOwnAccessible : public QAccessibleInterface {
public:
    QtOwnAccessible(QObject *object, QAccessible::Id own) : object_(object), own_(own) {}

    bool isValid() const override { return Own() != nullptr && Own()->isValid(); }
    QObject *object() const override { return object_.data(); }
    QWindow *window() const override { return isValid() ? Own()->window() : nullptr; }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        return isValid() ? Own()->relations(match)
                         : QList<QPair<QAccessibleInterface *, QAccessible::Relation>>();
    }
    QAccessibleInterface *focusChild() const override {
        return isValid() ? Own()->focusChild() : nullptr;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        return isValid() ? Own()->childAt(x, y) : nullptr;
    }
    QAccessibleInterface *parent() const override { return isValid() ? Own()->parent() : nullptr; }
    QAccessibleInterface *child(int index) const override {
        return isValid() ? Own()->child(index) : nullptr;
    }
    int childCount() const override { return isValid() ? Own()->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override {
        return isValid() ? Own()->indexOfChild(child) : -1;
    }
    QString text(QAccessible::Text t) const override {
        return isValid() ? Own()->text(t) : QString();
    }
    void setText(QAccessible::Text t, const QString &text) override {
        if (isValid()) {
            Own()->setText(t, text);
        }
    }
    QRect rect() const override { return isValid() ? Own()->rect() : QRect(); }
    QAccessible::Role role() const override {
        return isValid() ? Own()->role() : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        if (isValid()) {
            return Own()->state();
        }
        QAccessible::State state;
        state.invalid = true;
        return state;
    }
    QColor foregroundColor() const override {
        return isValid() ? Own()->foregroundColor() : QColor();
    }
    QColor backgroundColor() const override {
        return isValid() ? Own()->backgroundColor() : QColor();
    }
    void *interface_cast(QAccessible::InterfaceType type) override {
        return isValid() ? Own()->interface_cast(type) : nullptr;
    }

protected:
    QAccessibleInterface *Own() const { return QAccessible::accessibleInterface(own_); }

private:
    QPointer<QObject> object_;
    QAccessible::Id own_;
};

// A scroll area (QScrollArea, and any QAbstractScrollArea without an interface of its own):
// Qt's interface of it (QAccessibleAbstractScrollArea::child, Qt 6.4 and later 6.x, the first
// fixed version is not known) takes any index asked for one of its children and reads past the
// end of its list, which ends the program. Here an index without a child has no child.
class ScrollAreaAccessible : public QtOwnAccessible {
public:
    using QtOwnAccessible::QtOwnAccessible;

    QAccessibleInterface *child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        return QtOwnAccessible::child(index);
    }
};

// A line edit. Qt's interface of it (QAccessibleLineEdit, Qt 6.4 and later 6.x, the first fixed
// version is not known) is at fault in these calls, which are answered here; every other
// answer is Qt's:
// - textAtOffset: the word or the sentence at the end of the text (the offset of its length,
//   or -1 and -2, which stand for it and for the caret there) is searched for ever;
// - attributes: every run of attributes is empty (it starts and ends at the offset asked), and
//   a screen reader that reads a value run by run (Orca) speaks it one character short;
// - text(start, end): a range that starts before the text is read from its start (text(-1, 1)
//   of "20" gives "2"), and the end -1, which stands for the end of the text, gives nothing;
// - offsetAtPoint: a point outside the field is given the nearest offset, not -1;
// - insertText, deleteText, replaceText: an offset past the end pads the text with blanks
//   (insertText(4, "5") makes "20" "20  5"), and one before the start counts from the end.
// AT-SPI writes the caret's offset as -2 and the text's length as -1.
class LineEditAccessible : public QtOwnAccessible,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    using QtOwnAccessible::QtOwnAccessible;

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && OwnText() != nullptr) {
            return static_cast<QAccessibleTextInterface *>(this);
        }
        if (type == QAccessible::EditableTextInterface && OwnEditing() != nullptr) {
            return static_cast<QAccessibleEditableTextInterface *>(this);
        }
        return QtOwnAccessible::interface_cast(type);
    }

    // Qt's own answers.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override {
        OwnText()->selection(selectionIndex, startOffset, endOffset);
    }
    int selectionCount() const override { return OwnText()->selectionCount(); }
    void addSelection(int startOffset, int endOffset) override {
        OwnText()->addSelection(startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        OwnText()->removeSelection(selectionIndex);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        OwnText()->setSelection(selectionIndex, startOffset, endOffset);
    }
    int cursorPosition() const override { return OwnText()->cursorPosition(); }
    void setCursorPosition(int position) override { OwnText()->setCursorPosition(position); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override {
        return OwnText()->textBeforeOffset(offset, boundaryType, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override {
        return OwnText()->textAfterOffset(offset, boundaryType, startOffset, endOffset);
    }
    int characterCount() const override { return OwnText()->characterCount(); }
    QRect characterRect(int offset) const override { return OwnText()->characterRect(offset); }
    void scrollToSubstring(int startIndex, int endIndex) override {
        OwnText()->scrollToSubstring(startIndex, endIndex);
    }

    // The answers of the program.
    QString text(QAccessible::Text t) const override { return QtOwnAccessible::text(t); }
    void setText(QAccessible::Text t, const QString &text) override {
        const QScopedValueRollback<bool> outside(writingFromOutside, true);
        QtOwnAccessible::setText(t, text);
    }
    QString text(int startOffset, int endOffset) const override {
        endOffset = endOffset == -1 ? characterCount() : endOffset;
        if (!IsRange(startOffset, endOffset)) {
            return {};
        }
        return OwnText()->text(startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override {
        // Nothing stands at the end of the text.
        const int at = offset == -2 ? cursorPosition() : offset == -1 ? characterCount() : offset;
        if (at == characterCount()) {
            *startOffset = *endOffset = characterCount();
            return {};
        }
        return OwnText()->textAtOffset(offset, boundaryType, startOffset, endOffset);
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override {
        // The text has no attributes of its own: it is one run, from its start to its end,
        // whatever offset inside it is asked for.
        if (!IsOffset(offset)) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    int offsetAtPoint(const QPoint &point) const override {
        const auto *field = qobject_cast<const QWidget *>(object());
        if (field == nullptr || !field->rect().contains(field->mapFromGlobal(point))) {
            return -1;
        }
        return OwnText()->offsetAtPoint(point);
    }
    void deleteText(int startOffset, int endOffset) override {
        endOffset = endOffset == -1 ? characterCount() : endOffset;
        if (IsRange(startOffset, endOffset)) {
            const QScopedValueRollback<bool> outside(writingFromOutside, true);
            OwnEditing()->deleteText(startOffset, endOffset);
        }
    }
    void insertText(int offset, const QString &text) override {
        if (IsOffset(offset)) {
            const QScopedValueRollback<bool> outside(writingFromOutside, true);
            OwnEditing()->insertText(offset, text);
        }
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override {
        endOffset = endOffset == -1 ? characterCount() : endOffset;
        if (IsRange(startOffset, endOffset)) {
            const QScopedValueRollback<bool> outside(writingFromOutside, true);
            OwnEditing()->replaceText(startOffset, endOffset, text);
        }
    }

private:
    QAccessibleTextInterface *OwnText() const {
        return isValid() ? Own()->textInterface() : nullptr;
    }
    QAccessibleEditableTextInterface *OwnEditing() const {
        return isValid() ? Own()->editableTextInterface() : nullptr;
    }
    bool IsOffset(int offset) const { return offset >= 0 && offset <= characterCount(); }
    bool IsRange(int startOffset, int endOffset) const {
        return IsOffset(startOffset) && IsOffset(endOffset) && startOffset <= endOffset;
    }
};

// An item view (the file dialog's list and details, a combo box's list, any QTableView,
// QTreeView or QListView): Qt's interface of it (QAccessibleTable::cellAt, and the tree's and
// the list's, Qt 6.4 and later 6.x, the first fixed version is not known) has no cell at a row
// or column outside the view, and Qt's AT-SPI bridge reads the place and the selection of the
// cell it asks for without looking, which ends the program (GetRowExtentAt, GetColumnExtentAt,
// IsSelected, GetIndexAt); it describes a row outside a list by the model's heading of it
// (the number that the row would have); and it makes a child of any index asked for
// (QAccessibleTable::child): -1 gives a header of the column before the first, an index past
// the children a cell of a row that is not there. Here such a row and column have the cell
// that is none, which is no child of the view, and no description, and an index outside the
// children has no child; every other answer is Qt's.
class ItemViewAccessible : public QtOwnAccessible, public QAccessibleTableInterface {
public:
    using QtOwnAccessible::QtOwnAccessible;

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface && OwnTable() != nullptr) {
            return static_cast<QAccessibleTableInterface *>(this);
        }
        return QtOwnAccessible::interface_cast(type);
    }

    QAccessibleInterface *cellAt(int row, int column) const override {
        QAccessibleInterface *cell = nullptr;
        if (row >= 0 && row < rowCount() && column >= 0 && column < columnCount()) {
            cell = OwnTable()->cellAt(row, column);
        }
        return cell != nullptr ? cell : NoTableCell();
    }
    QString columnDescription(int column) const override {
        return column >= 0 && column < columnCount() ? OwnTable()->columnDescription(column)
                                                     : QString();
    }
    QString rowDescription(int row) const override {
        return row >= 0 && row < rowCount() ? OwnTable()->rowDescription(row) : QString();
    }
    QAccessibleInterface *child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        return QtOwnAccessible::child(index);
    }
    // The cell that is none is no child; Qt's interface would read it as one of its own cells.
    int indexOfChild(const QAccessibleInterface *child) const override {
        if (child == nullptr || child == NoTableCell()) {
            return -1;
        }
        return QtOwnAccessible::indexOfChild(child);
    }

    // Qt's own answers.
    QAccessibleInterface *caption() const override { return OwnTable()->caption(); }
    QAccessibleInterface *summary() const override { return OwnTable()->summary(); }
    int selectedCellCount() const override { return OwnTable()->selectedCellCount(); }
    QList<QAccessibleInterface *> selectedCells() const override {
        return OwnTable()->selectedCells();
    }
    int selectedColumnCount() const override { return OwnTable()->selectedColumnCount(); }
    int selectedRowCount() const override { return OwnTable()->selectedRowCount(); }
    int columnCount() const override { return OwnTable()->columnCount(); }
    int rowCount() const override { return OwnTable()->rowCount(); }
    QList<int> selectedColumns() const override { return OwnTable()->selectedColumns(); }
    QList<int> selectedRows() const override { return OwnTable()->selectedRows(); }
    bool isColumnSelected(int column) const override {
        return OwnTable()->isColumnSelected(column);
    }
    bool isRowSelected(int row) const override { return OwnTable()->isRowSelected(row); }
    bool selectRow(int row) override { return OwnTable()->selectRow(row); }
    bool selectColumn(int column) override { return OwnTable()->selectColumn(column); }
    bool unselectRow(int row) override { return OwnTable()->unselectRow(row); }
    bool unselectColumn(int column) override { return OwnTable()->unselectColumn(column); }
    void modelChange(QAccessibleTableModelChangeEvent *event) override {
        OwnTable()->modelChange(event);
    }

private:
    QAccessibleTableInterface *OwnTable() const {
        return isValid() ? Own()->tableInterface() : nullptr;
    }
};

// The cell that is none (see NoTableCell).
class NoCellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    bool isValid() const override { return false; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return nullptr; }
    QAccessibleInterface *parent() const override { return nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::NoRole; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invalid = true;
        return state;
    }
    // Though invalid, it must still offer the cell interface, through which a caller reads the row
    // and column of -1.
    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) {
            return static_cast<QAccessibleTableCellInterface *>(this);
        }
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return -1; }
    int rowIndex() const override { return -1; }
    int columnExtent() const override { return 0; }
    int rowExtent() const override { return 0; }
    QAccessibleInterface *table() const override { return nullptr; }
};
#endif

QAccessibleInterface *CheckedAccessibleFactory(const QString &className, QObject *object) {
#if QT_VERSION < QT_VERSION_CHECK(7, 0, 0)
    if (standAside || object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    enum class Kind { None, ScrollArea, LineEdit, ItemView };
    Kind kind = Kind::None;
    if (className == QLatin1String("QScrollArea") ||
        className == QLatin1String("QAbstractScrollArea")) {
        kind = Kind::ScrollArea;
    } else if (className == QLatin1String("QLineEdit")) {
        kind = Kind::LineEdit;
    } else if (className == QLatin1String("QTableView") ||
               className == QLatin1String("QTreeView") || className == QLatin1String("QListView")) {
        kind = Kind::ItemView;
    }
    if (kind == Kind::None) {
        return nullptr;
    }
    const QAccessible::Id own = QtOwnInterface(object);
    if (own == 0) {
        return nullptr;
    }
    switch (kind) {
    case Kind::ScrollArea:
        return new ScrollAreaAccessible(object, own);
    case Kind::LineEdit:
        return new LineEditAccessible(object, own);
    case Kind::ItemView:
        return new ItemViewAccessible(object, own);
    case Kind::None:
        break;
    }
#else
    Q_UNUSED(className);
    Q_UNUSED(object);
#endif
    return nullptr;
}

} // namespace

int ListedChildrenAccessible::childCount() const {
    return static_cast<int>(Children().size());
}

QAccessibleInterface *ListedChildrenAccessible::child(int index) const {
    // The list is fetched once, so that the check and the access see the same children even though
    // the list can differ between calls.
    const QWidgetList children = Children();
    if (index < 0 || index >= children.size()) {
        return nullptr;
    }
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int ListedChildrenAccessible::indexOfChild(const QAccessibleInterface *child) const {
    // Parts that are no widgets report no object, so they are sorted out before the cast to
    // QWidget.
    if (child == nullptr || child->object() == nullptr || !child->object()->isWidgetType()) {
        return -1;
    }
    return static_cast<int>(Children().indexOf(static_cast<QWidget *>(child->object())));
}

bool WritingFromOutside() {
    return writingFromOutside;
}

QAccessibleInterface *NoTableCell() {
#if QT_VERSION < QT_VERSION_CHECK(7, 0, 0)
    static NoCellAccessible none;
    return &none;
#else
    return nullptr;
#endif
}

void UseCheckedAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(CheckedAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    GuardAccessibilityBus();
}

} // namespace gearmod
