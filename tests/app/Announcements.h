#pragma once

#include "MainWindowSeam.h"
#include "app/look/Announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <utility>

namespace gearmod {

// What assistive technology reads of a control.
inline QString Spoken(QWidget *w, QAccessible::Text text = QAccessible::Name) {
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
    return face != nullptr ? face->text(text) : QString();
}

// What the main window tells a screen reader: the notifications that show, in order, each as
// `reading` reads it (by default what assistive technology reads of it).
class Announcements : public QObject {
public:
    explicit Announcements(std::function<QString(QWidget *)> reading =
                               [](QWidget *w) { return Spoken(w); })
        : reading_(std::move(reading)) {
        MainWindowSeam::ReaderListens(true);
        qApp->installEventFilter(this);
    }
    ~Announcements() override { MainWindowSeam::ReaderListens(false); }
    Announcements(const Announcements &) = delete;
    Announcements &operator=(const Announcements &) = delete;
    QStringList told;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && qobject_cast<Announcer *>(watched) != nullptr) {
            told << reading_(static_cast<QWidget *>(watched));
        }
        return false;
    }

private:
    std::function<QString(QWidget *)> reading_;
};

} // namespace gearmod
