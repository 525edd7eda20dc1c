#pragma once

// The calls that any program on the desktop's accessibility bus may send the calculator are
// checked before Qt's AT-SPI bridge reads them.
//
// Qt's bridge (its AtSpiAdaptor, Qt 6.4 and every later 6.x known to us, the first fixed
// version is not known) reads a call's arguments without looking at what came:
// - a call that lacks an argument its method names (GetChildAtIndex with the signature "" in
//   place of "i", and so DoAction, GetName, GetExtents, Contains, GetText,
//   GetCharacterAtOffset, InsertText, ...) reads past the end of the call's argument list and
//   ends the program (SIGSEGV in QVariant::toInt);
// - Text.GetRangeExtents(start, end, ...) asks for the place of every offset from start to end
//   one by one, so (INT_MIN, INT_MAX) holds the window for minutes;
// - EditableText.InsertText(position, text, length) makes the text `length` characters long
//   before it inserts it, so a huge length takes gigabytes;
// - org.freedesktop.DBus.Properties.GetAll is read as a Get, whose second argument it does not
//   have, and ends the program;
// - Text.GetBoundedRanges is never answered: its answer's type is not one the bridge has made
//   known to Qt's D-Bus, which then sends nothing, and the caller waits until it gives up;
// - Table.GetRowColumnExtentsAtIndex reads the index as row × columns + column of the table's
//   cells, while Qt's tables number their children with the header row first (and, in a table
//   view, a row header at the start of every row, also where the rows' header is hidden), as
//   GetIndexAt, GetRowAtIndex and GetColumnAtIndex read them: the place it tells is a row or
//   more away from the cell at the index, or none.
// The program stands between the bus and Qt's bridge: a call whose arguments are not those its
// method names, a range of extents outside the object's text and a length beyond the text given
// are refused with org.freedesktop.DBus.Error.InvalidArgs; GetAll and GetBoundedRanges, which
// the bridge does not answer, with org.freedesktop.DBus.Error.NotSupported (the properties are
// read one by one); GetRowColumnExtentsAtIndex is answered by the program from the child at the
// index, which tells its own place; every other call goes to Qt's bridge as it came.

#include <QString>
#include <QVariantList>

namespace gearmod {

// A call as it came over the bus: its interface and method, the D-Bus signature of its
// arguments and the arguments; and the number of characters of the text of the accessible
// object that the call's path names, or -1 where it has none.
struct AccessibilityCall {
    QString interface;
    QString member;
    QString signature;
    QVariantList arguments;
    int characterCount = -1;
};

// Why a call is refused before Qt's bridge sees it: an empty text where it goes on to the
// bridge; whether the bridge does not answer the call at all, or not with the arguments given.
struct AccessibilityRefusal {
    QString why;
    bool unsupported = false;
};
AccessibilityRefusal AccessibilityCallRefusal(const AccessibilityCall &call);

// Whether the program is answering a call of assistive technology that came over the bus: the
// call is in Qt's bridge, whose answer goes out only once the program returns to it. What the
// call sets off must not wait for the user inside it (a modal box would hold the answer until
// the box is closed, and the caller gives up after a few seconds).
bool AnsweringAccessibilityCall();

// From now on, once Qt's bridge is on the accessibility bus, the calls for the program's
// accessible objects are checked first. Safe to call again.
void GuardAccessibilityBus();

} // namespace gearmod
