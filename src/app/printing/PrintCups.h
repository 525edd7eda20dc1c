#pragma once

#include <cups/cups.h>

#include <memory>
#include <string>

namespace gearmod {

// The few calls of the printing service's client library (libcups) that printing makes.
// The library is loaded when the report is first printed, not when the program starts: it
// brings a score of libraries of its own (TLS, Kerberos, service discovery), which a run
// that prints nothing would load for nothing. Its headers only give the types.
#define GEARMOD_CUPS_CALLS(X)                                                                      \
    X(cupsServer)                                                                                  \
    X(cupsUser)                                                                                    \
    X(cupsEncryption)                                                                              \
    X(cupsSetPasswordCB2)                                                                          \
    X(cupsLastError)                                                                               \
    X(cupsLastErrorString)                                                                         \
    X(cupsGetNamedDest)                                                                            \
    X(cupsGetOption)                                                                               \
    X(cupsFreeDests)                                                                               \
    X(cupsAddOption)                                                                               \
    X(cupsFreeOptions)                                                                             \
    X(cupsEncodeOptions2)                                                                          \
    X(cupsDoRequest)                                                                               \
    X(cupsSendRequest)                                                                             \
    X(cupsWriteRequestData)                                                                        \
    X(cupsGetResponse)                                                                             \
    X(httpConnect2)                                                                                \
    X(httpClose)                                                                                   \
    X(httpError)                                                                                   \
    X(httpSetTimeout)                                                                              \
    X(httpAssembleURIf)                                                                            \
    X(ippPort)                                                                                     \
    X(ippNewRequest)                                                                               \
    X(ippAddInteger)                                                                               \
    X(ippAddString)                                                                                \
    X(ippAddStrings)                                                                               \
    X(ippFindAttribute)                                                                            \
    X(ippGetCount)                                                                                 \
    X(ippGetInteger)                                                                               \
    X(ippGetString)                                                                                \
    X(ippGetCollection)                                                                            \
    X(ippDelete)

struct CupsLibrary {
// The argument names a function and the member of the same name: it cannot be parenthesised.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define GEARMOD_CUPS_POINTER(name) decltype(&::name) name = nullptr;
    GEARMOD_CUPS_CALLS(GEARMOD_CUPS_POINTER)
#undef GEARMOD_CUPS_POINTER
};

// The client library of the file name, loaded when printing first needs it, not when the program
// starts. Null when it cannot be loaded, or lacks one of the calls; `why` then tells why. The
// library's calls live as long as anything holds them: a worker that still waits for the
// printing service holds the ones it talks through.
std::shared_ptr<const CupsLibrary> LoadCups(const std::string &name, std::string &why);

} // namespace gearmod
