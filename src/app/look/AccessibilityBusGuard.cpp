#include "app/look/AccessibilityBusGuard.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>
#include <QScopedValueRollback>

#include <climits>

namespace gearmod {

namespace {

// The subtree of the bus's object paths where Qt's bridge answers for every accessible object:
// the application at .../root, every other object at .../<its accessible id>.
constexpr QLatin1StringView ObjectsPath("/org/a11y/atspi/accessible");
// The name of the connection that Qt's bridge holds to the accessibility bus.
constexpr QLatin1StringView BridgeConnection("a11y");

// How many calls of the bus the bridge is answering at this moment (a call can set off another
// one only through a loop of events run inside it).
int callsInBridge = 0;

// The D-Bus signature of the arguments of each AT-SPI method that takes any, by interface and
// method. A method without arguments takes the empty signature; one that is not listed here
// goes to the bridge as it came (the bridge reads no arguments of a method it does not answer).
using Signatures = QHash<QString, QHash<QString, QString>>;
const Signatures &MethodSignatures() {
    // clang-format off
    static const Signatures signatures{
        {QStringLiteral("org.a11y.atspi.Accessible"), {
            {"GetChildAtIndex", "i"}, {"GetChildren", ""}, {"GetIndexInParent", ""},
            {"GetRelationSet", ""}, {"GetRole", ""}, {"GetRoleName", ""},
            {"GetLocalizedRoleName", ""}, {"GetState", ""}, {"GetAttributes", ""},
            {"GetApplication", ""}, {"GetInterfaces", ""}}},
        {QStringLiteral("org.a11y.atspi.Action"), {
            {"GetDescription", "i"}, {"GetName", "i"}, {"GetLocalizedName", "i"},
            {"GetKeyBinding", "i"}, {"GetActions", ""}, {"DoAction", "i"}}},
        {QStringLiteral("org.a11y.atspi.Application"), {
            {"GetLocale", "u"}, {"RegisterEventListener", "s"},
            {"DeregisterEventListener", "s"}, {"GetApplicationBusAddress", ""}}},
        {QStringLiteral("org.a11y.atspi.Component"), {
            {"Contains", "iiu"}, {"GetAccessibleAtPoint", "iiu"}, {"GetExtents", "u"},
            {"GetPosition", "u"}, {"GetSize", ""}, {"GetLayer", ""}, {"GetMDIZOrder", ""},
            {"GrabFocus", ""}, {"GetAlpha", ""}, {"SetExtents", "iiiiu"},
            {"SetPosition", "iiu"}, {"SetSize", "ii"}, {"ScrollTo", "u"},
            {"ScrollToPoint", "uii"}}},
        {QStringLiteral("org.a11y.atspi.EditableText"), {
            {"SetTextContents", "s"}, {"InsertText", "isi"}, {"CopyText", "ii"},
            {"CutText", "ii"}, {"DeleteText", "ii"}, {"PasteText", "i"}}},
        {QStringLiteral("org.a11y.atspi.Text"), {
            {"GetStringAtOffset", "iu"}, {"GetText", "ii"}, {"SetCaretOffset", "i"},
            {"GetTextBeforeOffset", "iu"}, {"GetTextAtOffset", "iu"},
            {"GetTextAfterOffset", "iu"}, {"GetCharacterAtOffset", "i"},
            {"GetAttributeValue", "is"}, {"GetAttributes", "i"}, {"GetDefaultAttributes", ""},
            {"GetCharacterExtents", "iu"}, {"GetOffsetAtPoint", "iiu"}, {"GetNSelections", ""},
            {"GetSelection", "i"}, {"AddSelection", "ii"}, {"RemoveSelection", "i"},
            {"SetSelection", "iii"}, {"GetRangeExtents", "iiu"},
            {"GetBoundedRanges", "iiiiuuu"}, {"GetAttributeRun", "ib"},
            {"GetDefaultAttributeSet", ""}, {"ScrollSubstringTo", "iiu"},
            {"ScrollSubstringToPoint", "iiuii"}}},
        {QStringLiteral("org.a11y.atspi.Table"), {
            {"GetAccessibleAt", "ii"}, {"GetIndexAt", "ii"}, {"GetRowAtIndex", "i"},
            {"GetColumnAtIndex", "i"}, {"GetRowDescription", "i"},
            {"GetColumnDescription", "i"}, {"GetRowExtentAt", "ii"},
            {"GetColumnExtentAt", "ii"}, {"GetRowHeader", "i"}, {"GetColumnHeader", "i"},
            {"GetSelectedRows", ""}, {"GetSelectedColumns", ""}, {"IsRowSelected", "i"},
            {"IsColumnSelected", "i"}, {"IsSelected", "ii"}, {"AddRowSelection", "i"},
            {"AddColumnSelection", "i"}, {"RemoveRowSelection", "i"},
            {"RemoveColumnSelection", "i"}, {"GetRowColumnExtentsAtIndex", "i"}}},
        {QStringLiteral("org.a11y.atspi.TableCell"), {
            {"GetRowColumnSpan", ""}, {"GetRowHeaderCells", ""},
            {"GetColumnHeaderCells", ""}}},
        {QStringLiteral("org.a11y.atspi.Selection"), {
            {"GetSelectedChild", "i"}, {"SelectChild", "i"}, {"DeselectSelectedChild", "i"},
            {"IsChildSelected", "i"}, {"SelectAll", ""}, {"ClearSelection", ""},
            {"DeselectChild", "i"}}},
        {QStringLiteral("org.a11y.atspi.Image"), {
            {"GetImageExtents", "u"}, {"GetImagePosition", "u"}, {"GetImageSize", ""}}},
        {QStringLiteral("org.freedesktop.DBus.Properties"), {
            {"Get", "ss"}, {"Set", "ssv"}, {"GetAll", "s"}}},
        {QStringLiteral("org.freedesktop.DBus.Introspectable"), {{"Introspect", ""}}},
    };
    // clang-format on
    return signatures;
}

int IntArgument(const AccessibilityCall &call, int index) {
    return call.arguments.at(index).toInt();
}

// The accessible object at a path of the bridge's subtree, or none.
QAccessibleInterface *InterfaceAt(const QString &path) {
    const QString id = path.mid(ObjectsPath.size() + 1);
    bool isNumber = false;
    const QAccessible::Id number = id.toUInt(&isNumber);
    QAccessibleInterface *face = isNumber ? QAccessible::accessibleInterface(number) : nullptr;
    return face != nullptr && face->isValid() ? face : nullptr;
}

// The number of characters of the text of the accessible object at a path of the bridge's
// subtree, or -1.
int CharacterCountAt(const QString &path) {
    QAccessibleInterface *face = InterfaceAt(path);
    if (face == nullptr || face->textInterface() == nullptr) {
        return -1;
    }
    return face->textInterface()->characterCount();
}

#if QT_VERSION < QT_VERSION_CHECK(7, 0, 0)

// The answer to Table.GetRowColumnExtentsAtIndex: whether there is a cell at the index, its
// row and column, how many rows and columns it spans and whether it is selected, as the child
// at the index tells them; a child that is no cell (a header) and an index without a child
// have no place.
QVariantList RowColumnExtentsAtIndex(const QString &path, int index) {
    QAccessibleInterface *table = InterfaceAt(path);
    QAccessibleInterface *cell =
        table != nullptr && table->tableInterface() != nullptr ? table->child(index) : nullptr;
    QAccessibleTableCellInterface *place =
        cell != nullptr && cell->isValid() ? cell->tableCellInterface() : nullptr;
    if (place == nullptr) {
        return {false, -1, -1, 0, 0, false};
    }
    return {true,
            place->rowIndex(),
            place->columnIndex(),
            place->rowExtent(),
            place->columnExtent(),
            place->isSelected()};
}

// Stands at the bridge's place on its connection, checks each call and hands the sound ones to
// the bridge.
class CheckedCalls : public QDBusVirtualObject {
public:
    explicit CheckedCalls(QDBusVirtualObject *bridge) : bridge_(bridge) {}

    QString introspect(const QString &path) const override {
        return bridge_ != nullptr ? bridge_->introspect(path) : QString();
    }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override {
        if (bridge_ == nullptr) {
            return false;
        }
        if (message.type() == QDBusMessage::MethodCallMessage) {
            const AccessibilityRefusal refusal = AccessibilityCallRefusal(
                {message.interface(), message.member(), message.signature(), message.arguments(),
                 CharacterCountAt(message.path())});
            if (!refusal.why.isEmpty()) {
                connection.send(message.createErrorReply(
                    refusal.unsupported ? QDBusError::NotSupported : QDBusError::InvalidArgs,
                    refusal.why));
                return true;
            }
            if (message.member() == QLatin1String("GetRowColumnExtentsAtIndex") &&
                message.interface() == QLatin1String("org.a11y.atspi.Table")) {
                connection.send(message.createReply(
                    RowColumnExtentsAtIndex(message.path(), message.arguments().at(0).toInt())));
                return true;
            }
        }
        const QScopedValueRollback<int> answering(callsInBridge, callsInBridge + 1);
        return bridge_->handleMessage(message, connection);
    }

private:
    QPointer<QDBusVirtualObject> bridge_;
};

// Puts the check in front of the bridge once the bridge is on the bus. Qt's bridge comes up on
// its own time, after the program's windows: when its connection to the accessibility bus is
// made, it turns accessibility on and then puts its objects on the bus, in one go. Each time
// accessibility is turned on, the check is put in place right after that, as the next event of
// the window's thread: any call for the objects comes as a later event, once the bridge has
// told the desktop's registry of the program.
class BridgeWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        if (active) {
            QMetaObject::invokeMethod(
                qApp, [] { StandInFront(); }, Qt::QueuedConnection);
        }
    }

    static void StandInFront() {
        QDBusConnection connection(BridgeConnection);
        if (!connection.isConnected()) {
            return;
        }
        auto *registered =
            qobject_cast<QDBusVirtualObject *>(connection.objectRegisteredAt(ObjectsPath));
        if (registered == nullptr || dynamic_cast<CheckedCalls *>(registered) != nullptr) {
            return;
        }
        auto *check = new CheckedCalls(registered);
        // The check goes with the bridge.
        QObject::connect(registered, &QObject::destroyed, check, &QObject::deleteLater);
        connection.unregisterObject(ObjectsPath, QDBusConnection::UnregisterNode);
        if (!connection.registerVirtualObject(ObjectsPath, check, QDBusConnection::SubPath)) {
            // The place could not be taken: the bridge goes back to it, unchecked.
            connection.registerVirtualObject(ObjectsPath, registered, QDBusConnection::SubPath);
            delete check;
        }
    }
};

#endif

} // namespace

AccessibilityRefusal AccessibilityCallRefusal(const AccessibilityCall &call) {
    const Signatures &signatures = MethodSignatures();
    const auto methods = signatures.constFind(call.interface);
    if (methods == signatures.constEnd()) {
        return {};
    }
    const auto wanted = methods->constFind(call.member);
    if (wanted == methods->constEnd()) {
        return {};
    }
    if (call.signature != *wanted) {
        return {QStringLiteral("%1.%2 takes the arguments \"%3\", not \"%4\"")
                    .arg(call.interface, call.member, *wanted, call.signature)};
    }
    if (call.member == QLatin1String("GetAll") &&
        call.interface == QLatin1String("org.freedesktop.DBus.Properties")) {
        return {QStringLiteral("the properties are read one by one"), true};
    }
    if (call.member == QLatin1String("GetBoundedRanges") &&
        call.interface == QLatin1String("org.a11y.atspi.Text")) {
        return {QStringLiteral("the ranges of a text within a box are not told"), true};
    }
    if (call.member == QLatin1String("GetRangeExtents") &&
        call.interface == QLatin1String("org.a11y.atspi.Text")) {
        const int start = IntArgument(call, 0);
        const int end = IntArgument(call, 1);
        if (call.characterCount < 0) {
            return {QStringLiteral("the object has no text")};
        }
        if (start < 0 || end > call.characterCount) {
            return {QStringLiteral("the range %1 to %2 lies outside the text of %3 characters")
                        .arg(start)
                        .arg(end)
                        .arg(call.characterCount)};
        }
    }
    if (call.member == QLatin1String("InsertText") &&
        call.interface == QLatin1String("org.a11y.atspi.EditableText")) {
        const auto given = call.arguments.at(1).toString().size();
        const int length = IntArgument(call, 2);
        if (length < 0 || length > given) {
            return {QStringLiteral("%1 characters of a text of %2 cannot be inserted")
                        .arg(length)
                        .arg(given)};
        }
    }
    return {};
}

bool AnsweringAccessibilityCall() {
    return callsInBridge > 0;
}

void GuardAccessibilityBus() {
#if QT_VERSION < QT_VERSION_CHECK(7, 0, 0)
    static BridgeWatch *const watch = [] {
        auto *made = new BridgeWatch;
        QAccessible::installActivationObserver(made);
        return made;
    }();
    if (QAccessible::isActive()) {
        watch->accessibilityActiveChanged(true);
    }
#endif
}

} // namespace gearmod
