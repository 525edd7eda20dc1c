#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace gearmod {

// Closes the modal window that an action is about to open, and records what it said. Tests
// install one before the action; without it a message box would block the test for ever.
struct ModalCatcher {
    struct Seen {
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString className;
        // A message box's buttons, and the one that Enter presses.
        QStringList buttons;
        QString defaultButton;
    };
    QList<Seen> seen;

    // Watches for modal windows until the catcher is destroyed; each one found is recorded and
    // closed (message boxes through their OK button, other dialogs with reject()). A catcher of
    // message boxes only leaves the secondary windows to the test that drives them.
    enum class Catches { AllModals, MessageBoxesOnly };
    explicit ModalCatcher(Catches catches = Catches::AllModals)
        : catches_(catches), shown_([this] {
              QMetaObject::invokeMethod(
                  &timer_, [this] { Poll(); }, Qt::QueuedConnection);
          }) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Poll(); });
        timer_.start();
        qApp->installEventFilter(&shown_);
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
            for (const QAbstractButton *button : box->buttons()) {
                s.buttons.append(button->text());
            }
            if (box->defaultButton() != nullptr) {
                s.defaultButton = box->defaultButton()->text();
            }
            seen.append(s);
            box->done(QMessageBox::Ok);
        } else if (auto *dialog = qobject_cast<QDialog *>(modal);
                   dialog != nullptr && catches_ == Catches::AllModals) {
            seen.append(s);
            dialog->reject();
        }
    }
    // A dialog being shown asks for a look as soon as its loop runs: inside a dialog's loop
    // on a busy machine, the polling timer alone may be held back for seconds.
    class Shown : public QObject {
    public:
        explicit Shown(std::function<void()> look) : look_(std::move(look)) {}
        bool eventFilter(QObject *watched, QEvent *event) override {
            if (event->type() == QEvent::Show && qobject_cast<QDialog *>(watched) != nullptr) {
                look_();
            }
            return false;
        }

    private:
        std::function<void()> look_;
    };

    Catches catches_;
    QTimer timer_;
    Shown shown_;
};

// What a modal window shows, for a test's message: its caption and a message box's text.
inline QString DescribedModal(const QWidget *modal) {
    QString what = QStringLiteral("\"%1\"").arg(modal->windowTitle());
    if (const auto *box = qobject_cast<const QMessageBox *>(modal)) {
        what += QStringLiteral(": ") + box->text();
    }
    return what;
}

// Closes every open modal window, the topmost first, so that the loop of each one ends and the
// code that opened it goes on; returns what they showed. A window that stays on top after it was
// told to close is left, so that this always ends.
inline QStringList CloseModals() {
    QStringList closed;
    QWidget *last = nullptr;
    while (QWidget *modal = QApplication::activeModalWidget()) {
        if (modal == last || !modal->isVisible()) {
            break;
        }
        last = modal;
        closed << DescribedModal(modal);
        if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    }
    return closed;
}

// A modal window that nothing closes would block the test for ever, and so would one whose
// test failed before it closed it (a check inside the window's loop that fails returns from
// the step that would have closed it): the test would then show only as one that runs until
// the test runner's timeout. This watch, once started, closes such windows, so that the test
// ends within seconds with a message that names them:
// - once the running test has failed, every modal window at once;
// - a modal window that stays open for longer than any test needs to answer it: the test fails.
// Every test program that holds this header starts it with its application object.
inline void FailOnForgottenModals(int patienceMs = 3000) {
    static QPointer<QTimer> watch;
    if (watch != nullptr) {
        return;
    }
    watch = new QTimer(qApp);
    auto *seen = new QPointer<QWidget>;
    auto *since = new QElapsedTimer;
    QObject::connect(watch, &QTimer::destroyed, [seen, since] {
        delete seen;
        delete since;
    });
    watch->setInterval(50);
    QObject::connect(watch, &QTimer::timeout, watch, [seen, since, patienceMs] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || QTest::currentTestFunction() == nullptr) {
            *seen = nullptr;
            return;
        }
        if (QTest::currentTestFailed()) {
            *seen = nullptr;
            QTest::qFail(qPrintable(QStringLiteral("the test failed while a modal window was open; "
                                                   "closed so that the test ends: %1")
                                        .arg(CloseModals().join(QStringLiteral(", ")))),
                         __FILE__, __LINE__);
            return;
        }
        if (modal != *seen) {
            *seen = modal;
            since->start();
            return;
        }
        if (since->elapsed() < patienceMs) {
            return;
        }
        *seen = nullptr;
        const QString what = DescribedModal(modal);
        QTest::qFail(qPrintable(QStringLiteral("a modal window nobody closed stayed open for %1 ms "
                                               "(%2); closed so that the test ends")
                                    .arg(patienceMs)
                                    .arg(what)),
                     __FILE__, __LINE__);
        CloseModals();
    });
    watch->start();
}

inline void StartModalWatch() {
    FailOnForgottenModals();
}
Q_COREAPP_STARTUP_FUNCTION(StartModalWatch)

} // namespace gearmod
