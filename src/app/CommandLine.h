#pragma once

#include <QString>

#include <optional>

namespace gearmod {

// What the command line asks of the program, read before the application exists so that
// --help, --version and a wrong command line are answered without a display. The program's
// own options are --help (-h) and --version (-v); besides them it takes the standard options
// that Qt reads for itself (-platform NAME, -display DISPLAY, -style NAME, -reverse, ...), which
// QApplication then takes out of the arguments. Nothing else: no file, no other argument.
struct CommandLine {
    // Set when the program ends here: 0 after the help or the version, 2 after a wrong
    // command line (one line saying what is wrong, then the usage, on standard error).
    std::optional<int> exitStatus;
    // The display settings given as Qt's options; empty when not given.
    QString platform; // -platform NAME
    QString display;  // -display DISPLAY
};

// Reads the command line and prints what it asks for (the help, the version, or what is wrong
// with it). The application's name and version must be set before.
CommandLine ReadCommandLine(int argc, char *argv[]);

} // namespace gearmod
