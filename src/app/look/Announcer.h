#pragma once

#include <QWidget>

namespace gearmod {

// Tells a screen reader a short text at once, as a notification: a widget that takes no room
// and paints nothing, which shows itself with the text as its accessible name. A reader speaks
// a notification as it appears (Qt's AT-SPI bridge carries the showing of the object; Orca
// speaks a notification that shows). The text stays its name until the next one, so that a
// reader that asks again hears the same.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget *parent);

    void Announce(const QString &text);
};

} // namespace gearmod
