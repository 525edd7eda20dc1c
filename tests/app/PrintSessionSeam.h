#pragma once

#include "app/printing/PrintSession.h"

#include <chrono>
#include <string>

namespace gearmod {

// What the print tests set of a print session: how long the window waits for the printing
// service (short in the tests that stall it, to be quick) and the file the client library is
// loaded from (one that is not there stands for a system without the library). The program
// keeps its own: a wait of five seconds and libcups.so.2.
struct PrintSessionSeam {
    static std::chrono::milliseconds Wait(const PrintSession &session) {
        return session.options_.wait;
    }
    static void SetWait(PrintSession &session, std::chrono::milliseconds wait) {
        session.options_.wait = wait;
    }
    static void SetCupsLibrary(PrintSession &session, const std::string &file) {
        session.options_.cupsLibrary = file;
    }
};

} // namespace gearmod
