#include "app/Application.h"

#include "app/window/Navrh.h"

#include <QMessageBox>
#include <QPixmapCache>
#include <QScopeGuard>

#include <cstdio>
#include <new>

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
                if (Form1 != nullptr) {
                    Form1->ShowErrorBox(text);
                    if (activeModalWidget() == nullptr) {
                        Form1->activateWindow();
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
