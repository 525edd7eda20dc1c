#include "app/CommandLine.h"

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <array>
#include <cstdio>

namespace gearmod {

namespace {

// The options that Qt 6 reads from the command line of a widget program (QGuiApplication,
// QApplication and the X11 platform plugin), each with one dash or two, and how each takes its
// value: after a blank, after an "=", or either way. The program accepts them so that Qt gets
// them, in the forms Qt reads.
enum class Value { None, Blank, Equals, BlankOrEquals };
struct QtOption {
    const char *name;
    Value value;
};
constexpr std::array QtOptions{
    QtOption{"platform", Value::Blank},
    QtOption{"platformpluginpath", Value::Blank},
    QtOption{"platformtheme", Value::Blank},
    QtOption{"plugin", Value::Blank},
    QtOption{"qwindowgeometry", Value::Blank},
    QtOption{"geometry", Value::Blank},
    QtOption{"qwindowtitle", Value::Blank},
    QtOption{"title", Value::Blank},
    QtOption{"qwindowicon", Value::Blank},
    QtOption{"icon", Value::Blank},
    QtOption{"session", Value::Blank},
    QtOption{"style", Value::BlankOrEquals},
    QtOption{"stylesheet", Value::BlankOrEquals},
    QtOption{"qmljsdebugger", Value::Equals},
    QtOption{"display", Value::Blank},
    QtOption{"name", Value::Blank},
    QtOption{"visual", Value::Blank},
    QtOption{"reverse", Value::None},
    QtOption{"testability", Value::None},
    QtOption{"widgetcount", Value::None},
    QtOption{"nograb", Value::None},
    QtOption{"dograb", Value::None},
};

// The parser takes a value after a blank and after an "=" alike, where Qt reads only one of
// the two and passes the other by unseen ("--platform=wayland" would open the default platform).
// Such a form is named as wrong, as an unknown option is.
QString WrongQtForm(const QStringList &arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--")) {
            break;
        }
        if (!argument.startsWith(QLatin1Char('-'))) {
            continue;
        }
        const QString word = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? word : word.left(equals);
        for (const QtOption &option : QtOptions) {
            if (name != QLatin1String(option.name)) {
                continue;
            }
            if (equals >= 0 && option.value == Value::Blank) {
                return QStringLiteral("Option '-%1' takes its value after a blank, not after '='.")
                    .arg(name);
            }
            if (equals < 0 && option.value == Value::Equals) {
                return QStringLiteral("Option '-%1' takes its value after '='.").arg(name);
            }
            if (equals < 0 && option.value != Value::None) {
                ++i; // its value
            }
        }
    }
    return {};
}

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
        if (option.value != Value::None) {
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
    } else if (const QString form = WrongQtForm(arguments); !form.isEmpty()) {
        wrong = form;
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

} // namespace gearmod
