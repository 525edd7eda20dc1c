#include "app/look/CheckedAccessible.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>
#include <QValidator>

#include <algorithm>

namespace gearmod {

namespace {

// A scroll area as a client area whose children are its viewport and, where shown, the
// containers of its scroll bars and its corner widget, in that order.
class ScrollAreaAccessible : public ListedChildrenAccessible {
public:
    explicit ScrollAreaAccessible(QAbstractScrollArea *area)
        : ListedChildrenAccessible(area, QAccessible::Client) {}

    bool isValid() const override {
        return QAccessibleWidget::isValid() && Area()->viewport() != nullptr;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        if (!Area()->isVisible()) {
            return nullptr;
        }
        const QWidgetList children = Children();
        for (QWidget *child : children) {
            if (QRect(child->mapToGlobal(QPoint(0, 0)), child->size()).contains(x, y)) {
                return QAccessible::queryAccessibleInterface(child);
            }
        }
        return nullptr;
    }

private:
    QAbstractScrollArea *Area() const { return static_cast<QAbstractScrollArea *>(widget()); }

    QWidgetList Children() const override {
        QWidgetList children;
        QAbstractScrollArea *area = Area();
        if (QWidget *viewport = area->viewport()) {
            children.append(viewport);
        }
        for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            // A scroll bar stands in a container of its own, which is the child that is read.
            if (bar != nullptr && bar->isVisible() && bar->parentWidget() != nullptr) {
                children.append(bar->parentWidget());
            }
        }
        if (QWidget *corner = area->cornerWidget(); corner != nullptr && corner->isVisible()) {
            children.append(corner);
        }
        return children;
    }
};

// A line edit as an editable text: its text is its value, read, selected and edited through
// the text interfaces. Offsets outside the text give no text, no place and no change. AT-SPI
// writes the caret's offset as -2 and the text's length as -1.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface *>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        QString text;
        if (t == QAccessible::Value && Edit()->echoMode() != QLineEdit::NoEcho) {
            text = Shown() ? Edit()->text() : QString(characterCount(), QLatin1Char('*'));
        }
        if (text.isEmpty()) {
            text = QAccessibleWidget::text(t);
        }
        if (text.isEmpty() && t == QAccessible::Description) {
            text = Edit()->placeholderText();
        }
        return text;
    }
    void setText(QAccessible::Text t, const QString &text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        SetIfValid(text);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = Edit()->isReadOnly();
        state.passwordEdit = !Shown();
        state.selectableText = true;
        return state;
    }

    // Selections: a line edit has at most one, number 0.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && Edit()->hasSelectedText()) {
            *startOffset = Edit()->selectionStart();
            *endOffset = *startOffset + static_cast<int>(Edit()->selectedText().size());
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            Edit()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        endOffset = endOffset == -1 ? characterCount() : endOffset;
        if (selectionIndex == 0 && IsRange(startOffset, endOffset)) {
            Edit()->setSelection(startOffset, endOffset - startOffset);
        }
    }

    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override {
        if (IsOffset(position)) {
            Edit()->setCursorPosition(position);
        }
    }

    QString text(int startOffset, int endOffset) const override {
        endOffset = endOffset == -1 ? characterCount() : endOffset;
        if (!Shown() || !IsRange(startOffset, endOffset)) {
            return {};
        }
        return Edit()->text().mid(startOffset, endOffset - startOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override {
        return TextNear(Near::Before, offset, boundaryType, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override {
        return TextNear(Near::After, offset, boundaryType, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override {
        // Nothing stands at the end of the text. Qt's own search for the item there, the last
        // word or sentence, never ends.
        if (Shown() && Resolved(offset) == characterCount()) {
            *startOffset = *endOffset = characterCount();
            return {};
        }
        return TextNear(Near::At, offset, boundaryType, startOffset, endOffset);
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }

    QRect characterRect(int offset) const override {
        if (!Shown() || offset < 0 || offset >= characterCount()) {
            return {};
        }
        const QString character = Edit()->text().mid(offset, 1);
        // Where the line edit sets its text is its own affair; it tells which position lies
        // nearest to a point. Its answer turns from one character to the next at the middle
        // of the character, which is found by halving; the character spans its advance
        // around that middle, on the text's line.
        QLineEdit *edit = Edit();
        const int y = edit->height() / 2;
        int low = -FarAway;
        int high = FarAway;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (edit->cursorPositionAt(QPoint(middle, y)) > offset) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        const QFontMetrics metrics(edit->font());
        const int width = metrics.horizontalAdvance(character);
        const QPoint topLeft(low - width / 2, edit->textMargins().top());
        return {edit->mapToGlobal(topLeft), QSize(width, metrics.height())};
    }
    int offsetAtPoint(const QPoint &point) const override {
        const QPoint local = Edit()->mapFromGlobal(point);
        return Edit()->rect().contains(local) ? Edit()->cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        if (IsRange(startIndex, endIndex)) {
            Edit()->setCursorPosition(endIndex);
            Edit()->setCursorPosition(startIndex);
        }
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override {
        // A line edit's text has no attributes of its own: it is one run, from its start to
        // its end, whatever offset inside it is asked for. A screen reader reads a field's
        // value run by run up to the end of the last one.
        if (!IsOffset(offset)) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override {
        endOffset = endOffset == -1 ? characterCount() : endOffset;
        if (IsRange(startOffset, endOffset)) {
            SetIfValid(QString(Edit()->text()).replace(startOffset, endOffset - startOffset, text));
        }
    }

private:
    // Beyond any place a line edit's text can stand, however long.
    static constexpr int FarAway = 1 << 24;

    QLineEdit *Edit() const { return static_cast<QLineEdit *>(widget()); }
    bool Shown() const { return Edit()->echoMode() == QLineEdit::Normal; }
    bool IsOffset(int offset) const { return offset >= 0 && offset <= characterCount(); }
    bool IsRange(int startOffset, int endOffset) const {
        return IsOffset(startOffset) && IsOffset(endOffset) && startOffset <= endOffset;
    }
    // An offset with the caret (-2) and the end (-1) written out.
    int Resolved(int offset) const {
        return offset == -2 ? cursorPosition() : offset == -1 ? characterCount() : offset;
    }

    // The text at, before or after an offset as Qt's general search finds it, in a shown text
    // and from an offset inside it.
    enum class Near { Before, At, After };
    QString TextNear(Near near, int offset, QAccessible::TextBoundaryType boundaryType,
                     int *startOffset, int *endOffset) const {
        offset = Resolved(offset);
        if (!Shown() || !IsOffset(offset)) {
            *startOffset = *endOffset = -1;
            return {};
        }
        switch (near) {
        case Near::Before:
            return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                              endOffset);
        case Near::At:
            return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset,
                                                          endOffset);
        case Near::After:
            return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset,
                                                             endOffset);
        }
        return {};
    }

    void SetIfValid(const QString &text) {
        QString candidate = text;
        int position = 0;
        if (const QValidator *validator = Edit()->validator();
            validator != nullptr &&
            validator->validate(candidate, position) != QValidator::Acceptable) {
            return;
        }
        Edit()->setText(candidate);
    }
};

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

QAccessibleInterface *CheckedAccessibleFactory(const QString &className, QObject *object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    if (className == QLatin1String("QScrollArea") ||
        className == QLatin1String("QAbstractScrollArea")) {
        return new ScrollAreaAccessible(static_cast<QAbstractScrollArea *>(object));
    }
    if (className == QLatin1String("QLineEdit")) {
        return new LineEditAccessible(static_cast<QLineEdit *>(object));
    }
    return nullptr;
}

} // namespace

int ListedChildrenAccessible::childCount() const {
    return static_cast<int>(Children().size());
}

QAccessibleInterface *ListedChildrenAccessible::child(int index) const {
    const QWidgetList children = Children();
    if (index < 0 || index >= children.size()) {
        return nullptr;
    }
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int ListedChildrenAccessible::indexOfChild(const QAccessibleInterface *child) const {
    if (child == nullptr || child->object() == nullptr || !child->object()->isWidgetType()) {
        return -1;
    }
    return static_cast<int>(Children().indexOf(static_cast<QWidget *>(child->object())));
}

QAccessibleInterface *NoTableCell() {
    static NoCellAccessible none;
    return &none;
}

void UseCheckedAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(CheckedAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace gearmod
