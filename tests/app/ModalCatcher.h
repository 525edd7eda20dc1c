#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

// Closes the modal window that an action is about to open, and records what it said. Tests
// install one before the action; without it a message box would block the test for ever.
struct ModalCatcher {
    struct Seen {
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString className;
    };
    QList<Seen> seen;

    // Watches for modal windows until the catcher is destroyed; each one found is recorded and
    // closed (message boxes through their OK button, other dialogs with reject()).
    ModalCatcher() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Poll(); });
        timer_.start();
    }

    int count() const { return static_cast<int>(seen.size()); }
    QString lastText() const { return seen.isEmpty() ? QString() : seen.last().text; }

private:
    void Poll() {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        Seen s;
        s.caption = modal->windowTitle();
        s.className = QString::fromLatin1(modal->metaObject()->className());
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            s.text = box->text();
            s.icon = box->icon();
            seen.append(s);
            box->done(QMessageBox::Ok);
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            seen.append(s);
            dialog->reject();
        }
    }
    QTimer timer_;
};
