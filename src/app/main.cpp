#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/ProgramState.h"
#include "app/Startup.h"
#include "app/look/Translation.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"

#include <QApplication>
#include <QMessageLogContext>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

bool IsSet(const char *name) {
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Without a display Qt would abort with a long platform-plugin message; say it in one line.
// A platform or a display given on the command line counts as well as one in the environment.
bool DisplayAvailable(const gearmod::CommandLine &line) {
    return !line.platform.isEmpty() || !line.display.isEmpty() || IsSet("DISPLAY") ||
           IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

// The command that starts this very program under a virtual display, with the path the
// program was started from: in a build tree that is build/<preset>/gearmod, installed it is
// the installed one. With -a xvfb-run takes a free display number, where its fixed one may be
// taken.
std::string VirtualDisplayCommand(const char *argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    std::string path = error ? std::string(argv0) : self.string();
    if (path.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                               "0123456789/._+-") != std::string::npos) {
        std::string quoted = "'";
        for (const char c : path) {
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        path = quoted + "'";
    }
    return "xvfb-run -a " + path;
}

// The display settings the platform plugin was given, as the user would write them: the
// command line's first, as they take precedence over the environment's.
std::string DisplaySettings(const gearmod::CommandLine &line) {
    std::string settings;
    for (const auto &[option, value] :
         {std::pair{"-platform", line.platform}, std::pair{"-display", line.display}}) {
        if (!value.isEmpty()) {
            settings += (settings.empty() ? "" : ", ") + std::string(option) + " " +
                        value.toLocal8Bit().toStdString();
        }
    }
    for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (IsSet(name)) {
            settings +=
                (settings.empty() ? "" : ", ") + std::string(name) + "=" + std::getenv(name);
        }
    }
    return settings;
}

// While QApplication connects to the display, Qt's messages are held back. Should no platform
// plugin manage to open the display (a DISPLAY that names no running server, say), Qt ends
// the program with a fatal message after several warnings, which advise reinstalling the
// program; none of that is what the user needs. The fatal message becomes the program's own
// line and exit status 2, as without a display; once the application stands, the held
// messages are passed on as they came.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

std::mutex heldMutex;
std::vector<HeldMessage> heldMessages;
std::string displayFailure;
std::string platformSettings;

// What the user is told when no platform plugin opened. Where every plugin asked for is missing
// (a misspelt -platform, say), the display is not at fault: the line names the missing plugins
// and the ones there are, which Qt's fatal message lists. Where a plugin was there and could not
// open its display, the display line says so.
std::string PlatformFailure(const QString &fatal) {
    static const QRegularExpression missing(
        QStringLiteral(R"re(^Could not find the Qt platform plugin "([^"]*)")re"));
    QStringList names;
    bool found = false;
    {
        const std::lock_guard lock(heldMutex);
        for (const HeldMessage &message : heldMessages) {
            const QRegularExpressionMatch match = missing.match(message.text);
            if (match.hasMatch()) {
                names.append(QLatin1Char('"') + match.captured(1) + QLatin1Char('"'));
            } else if (message.text.contains(QLatin1String("even though it was found"))) {
                found = true;
            }
        }
    }
    if (names.isEmpty() || found) {
        return displayFailure;
    }
    const QLatin1String availableAre("Available platform plugins are:");
    const qsizetype at = fatal.indexOf(availableAre);
    QString available = at < 0 ? QString() : fatal.mid(at + availableAre.size()).simplified();
    if (available.endsWith(QLatin1Char('.'))) {
        available.chop(1);
    }
    const QString which = names.size() == 1 ? names.first()
                                            : names.mid(0, names.size() - 1).join(u", ") +
                                                  QStringLiteral(" or ") + names.last();
    const QString there = available.isEmpty()
                              ? QStringLiteral("and none is installed")
                              : QStringLiteral("the platform plugins there are: ") + available;
    return "gearmod: there is no Qt platform plugin " + which.toLocal8Bit().toStdString() + " (" +
           platformSettings + "); " + there.toLocal8Bit().toStdString() + "\n";
}

void HoldMessage(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtFatalMsg) {
        std::fputs(PlatformFailure(text).c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(2);
    }
    const std::lock_guard lock(heldMutex);
    heldMessages.push_back(
        {type, context.category != nullptr ? context.category : "default", text});
}

void PassOnHeldMessages(QtMessageHandler handler) {
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMutex);
        messages.swap(heldMessages);
    }
    for (const HeldMessage &message : messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        handler(message.type, context, message.text);
    }
}

// The program's name and version, which the command line's answers show, and the desktop
// entry its windows belong to: a Wayland shell finds the program's name and icon by it (the
// windows' app id), whatever the name of the file that was started.
void NameApplication() {
    QApplication::setApplicationName(QStringLiteral("gearmod"));
    QApplication::setApplicationVersion(QStringLiteral(GEARMOD_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(GEARMOD_DESKTOP_ID));
}

} // namespace

int main(int argc, char *argv[]) {
    NameApplication();
    const gearmod::CommandLine line = gearmod::ReadCommandLine(argc, argv);
    if (line.exitStatus) {
        return *line.exitStatus;
    }
    if (!DisplayAvailable(line)) {
        const std::string message =
            "gearmod: no display found (DISPLAY is not set); start it on a desktop, or under a "
            "virtual one with: " +
            VirtualDisplayCommand(argv[0]) + "\n";
        std::fputs(message.c_str(), stderr);
        return 2;
    }
    platformSettings = DisplaySettings(line);
    displayFailure = "gearmod: cannot open the display (" + platformSettings +
                     "); start it on a running desktop, or under a virtual display with: " +
                     VirtualDisplayCommand(argv[0]) + "\n";
    // The program's state, which its windows work on: the design holds the results of the
    // default inputs before any window exists.
    gearmod::ProgramState state;
    gearmod::InitDesignState(state.Design);
    const QtMessageHandler previousHandler = qInstallMessageHandler(HoldMessage);
    gearmod::TApplication app(argc, argv);
    qInstallMessageHandler(previousHandler);
    PassOnHeldMessages(previousHandler);
    app.CloseOnSignals();
    gearmod::UseDesktopLanguage();
    int result = 0;
    {
        const gearmod::ProgramWindows windows(state);
        windows.ShowMainWindow();
        result = QApplication::exec();
        // A print under way gets the rest of its wait; its worker ends before the application.
        windows.Form1->Printing().Finish();
    }
    return result;
}
