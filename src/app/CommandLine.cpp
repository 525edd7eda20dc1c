#include "CommandLine.h"

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <array>
#include <cstdio>

namespace {

// The options that Qt 6 reads from the command line of a widget program (QGuiApplication,
// QApplication and the X11 platform plugin), each with one dash or two and, where it takes
// one, its value after a blank or an "=". The program accepts them so that Qt gets them.
struct QtOption {
    const char *name;
    bool takesValue;
};
constexpr std::array QtOptions{
    QtOption{"platform", true},        QtOption{"platformpluginpath", true},
    QtOption{"platformtheme", true},   QtOption{"plugin", true},
    QtOption{"qwindowgeometry", true}, QtOption{"geometry", true},
    QtOption{"qwindowtitle", true},    QtOption{"title", true},
    QtOption{"qwindowicon", true},     QtOption{"icon", true},
    QtOption{"session", true},         QtOption{"style", true},
    QtOption{"stylesheet", true},      QtOption{"qmljsdebugger", true},
    QtOption{"display", true},         QtOption{"name", true},
    QtOption{"visual", true},          QtOption{"reverse", false},
    QtOption{"testability", false},    QtOption{"widgetcount", false},
    QtOption{"nograb", false},         QtOption{"dograb", false},
};

void Print(std::FILE *stream, const QString &text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

CommandLine ReadCommandLine(int argc, char *argv[]) {
    QCommandLineParser parser;
    // Qt's own options are words after one dash ("-platform"), not bundled letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Gear Module Estimator: estimates the module of a gear pair from its load and its\n"
        "material. Without options it opens the calculator's window.\n"
        "\n"
        "It also takes the standard options of a Qt program, among them -platform NAME,\n"
        "-display DISPLAY, -style NAME and -reverse (see gearmod(1))."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and ends."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the program's version and ends."));
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption &option : QtOptions) {
        QCommandLineOption qtOption(QString::fromLatin1(option.name));
        if (option.takesValue) {
            qtOption.setValueName(QStringLiteral("value"));
        }
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }

    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    QString wrong;
    if (!parser.parse(arguments)) {
        wrong = parser.errorText();
    } else if (!parser.positionalArguments().isEmpty()) {
        wrong =
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
    }

    CommandLine line;
    if (wrong.isEmpty() && !parser.isSet(help) && !parser.isSet(version)) {
        line.platform = parser.value(QStringLiteral("platform"));
        line.display = parser.value(QStringLiteral("display"));
        return line;
    }
    // The usage names the program as it was started, which the parser reads from an
    // application object; one without a display serves.
    int count = argc;
    const QCoreApplication core(count, argv);
    if (!wrong.isEmpty()) {
        Print(stderr, QStringLiteral("gearmod: ") + wrong + QLatin1Char('\n') + parser.helpText());
        line.exitStatus = 2;
    } else if (parser.isSet(help)) {
        Print(stdout, parser.helpText());
        line.exitStatus = 0;
    } else {
        Print(stdout, QCoreApplication::applicationName() + QLatin1Char(' ') +
                          QCoreApplication::applicationVersion() + QLatin1Char('\n'));
        line.exitStatus = 0;
    }
    return line;
}
