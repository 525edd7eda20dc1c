#pragma once

#include <QApplication>
#include <QPointer>

#include <atomic>
#include <exception>

namespace gearmod {

class TForm1;

// The program's application object. Its event dispatch is the one safety net for an exception
// that a handler lets through: a floating-point error is shown by the main window's guard and
// never comes this far, but anything else (memory running out, a string grown beyond its limit)
// would otherwise end the program. The exception's text is shown in the application's error
// box, the event that raised it counts as handled, and the program goes on; the writers of the
// design state have put it back as it was before the failed change.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Takes SIGTERM, SIGINT and SIGHUP (a logout, a closed terminal, Ctrl+C) into the event
    // loop: each closes the main window as its close box does, so that the program ends as
    // after a close, a print under way with the rest of its wait and its box. Once the event
    // loop has returned the program is ending already, and a further signal changes nothing.
    // The signal's handler only writes a byte to a pipe, which the loop reads.
    void CloseOnSignals();

    // The main window that a signal closes and whose error box shows an exception; the
    // program's windows name it when they are made. None: a signal ends the loop, and the
    // error box stands alone.
    void SetMainWindow(TForm1 *window);

    // Whether the texts of the program are their English sources: no translator has been
    // installed since the application object was made (each install and removal sends it a
    // LanguageChange). Then the engine's own English of a text is shown as it is, without
    // looking each of its pieces up. Without a TApplication, false.
    static bool Untranslated();

    // The bound of Qt's pixmap cache, in kilobytes: what the program's windows draw again and
    // again fits several times over.
    static constexpr int PixmapCacheLimitKB = 1024;

protected:
    bool event(QEvent *event) override;

private:
    void Close(); // on a signal
    void ShowError(const std::exception_ptr &exception) noexcept;
    // An error box is waiting to be shown, or open.
    std::atomic<bool> errorPending_{false};
    // The loop has returned: the program is ending.
    bool ending_ = false;
    QPointer<TForm1> mainWindow_;
    bool translated_ = false; // a translator was installed or removed
};

} // namespace gearmod
