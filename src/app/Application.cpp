#include "app/Application.h"

#include "app/window/Navrh.h"

#include <QMessageBox>
#include <QPixmapCache>
#include <QScopeGuard>
#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <new>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The pipe's end that the signal handler writes to; -1 while there is none.
std::atomic<int> signalWriteEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

// Writes a byte for the event loop to read and nothing else: only that is safe in a handler.
// A full pipe holds bytes enough already.
extern "C" void CloseOnSignal(int /*signal*/) {
    const int saved = errno;
    const char byte = 1;
    const ssize_t written = write(signalWriteEnd.load(), &byte, 1);
    static_cast<void>(written);
    errno = saved;
}

} // namespace

namespace gearmod {
namespace {

// What the error box says of an exception: memory running out in words of its own, any other
// exception by its text, with a full stop.
QString ErrorText(const std::exception_ptr &exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Out of memory.");
    } catch (const std::exception &error) {
        QString text = QString::fromLocal8Bit(error.what()).trimmed();
        if (!text.isEmpty()) {
            if (!text.endsWith(QLatin1Char('.'))) {
                text += QLatin1Char('.');
            }
            return text;
        }
    } catch (...) {
    }
    return QStringLiteral("An unexpected error occurred.");
}

} // namespace

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {
    // The style keeps the pictures of the controls it has drawn (button faces, frames) in Qt's
    // pixmap cache. Every message box is a window of its own whose pictures come under keys of
    // their own, so every box shown adds about 2 kB that is never drawn again, until the cache
    // is full: by default at 10 MB of counted pictures, some 20 MB of memory, which a working
    // day of refusals comes near. The program's windows need a small part of that.
    QPixmapCache::setCacheLimit(PixmapCacheLimitKB);
}

void TApplication::CloseOnSignals() {
    if (signalWriteEnd.load() >= 0) {
        return;
    }
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("gearmod: signals end the program at once");
        return;
    }
    signalWriteEnd = ends[1];
    auto *notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, readEnd = ends[0]] {
        std::array<char, 64> bytes{};
        while (read(readEnd, bytes.data(), bytes.size()) > 0) {
        }
        Close();
    });
    connect(this, &QCoreApplication::aboutToQuit, this, [this] { ending_ = true; });
    struct sigaction action {};
    action.sa_handler = CloseOnSignal;
    sigemptyset(&action.sa_mask);
    // Whatever the window's thread was waiting in goes on waiting; the loop sees the pipe.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

void TApplication::SetMainWindow(TForm1 *window) {
    mainWindow_ = window;
}

// As the main window's close box does; a box open over the window ends with the loops.
void TApplication::Close() {
    if (ending_) {
        return;
    }
    ending_ = true;
    if (mainWindow_ != nullptr) {
        mainWindow_->close();
    } else {
        exit(0);
    }
}

bool TApplication::Untranslated() {
    const auto *app = qobject_cast<const TApplication *>(QCoreApplication::instance());
    return app != nullptr && !app->translated_;
}

bool TApplication::event(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        translated_ = true;
    }
    return QApplication::event(event);
}

bool TApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowError(std::current_exception());
        return true;
    }
}

// The box is shown on the window's thread once the event that failed has been left: the failure
// may come in the middle of a paint or of a switch, where no loop of a box belongs, or on another
// thread. One box at a time is shown; what fails while one is waiting or open, or when even the
// box cannot be made, goes to the standard error stream.
void TApplication::ShowError(const std::exception_ptr &exception) noexcept {
    bool claimed = false;
    try {
        const QString text = ErrorText(exception);
        if (errorPending_.exchange(true)) {
            std::fprintf(stderr, "gearmod: %s\n", text.toLocal8Bit().constData());
            return;
        }
        claimed = true;
        QMetaObject::invokeMethod(
            this,
            [this, text] {
                const auto shown = qScopeGuard([this] { errorPending_ = false; });
                if (mainWindow_ != nullptr) {
                    mainWindow_->ShowErrorBox(text);
                    if (activeModalWidget() == nullptr) {
                        mainWindow_->activateWindow();
                    }
                } else {
                    QMessageBox box(QMessageBox::Critical, TForm1::ApplicationTitle(), text,
                                    QMessageBox::Ok);
                    box.exec();
                }
            },
            Qt::QueuedConnection);
    } catch (...) {
        if (claimed) {
            errorPending_ = false;
        }
        std::fputs("gearmod: an error occurred that could not be shown\n", stderr);
    }
}

} // namespace gearmod
