#include "app/printing/PrintCups.h"

#include <dlfcn.h>

namespace gearmod {

std::shared_ptr<const CupsLibrary> LoadCups(const std::string &name, std::string &why) {
    // Never closed: the print plugin of Qt links the same library, and a worker that still
    // waits for the printing service may be inside it.
    void *handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char *error = dlerror();
        why = error != nullptr ? error : name + ": cannot be loaded";
        return nullptr;
    }
    auto library = std::make_shared<CupsLibrary>();
    bool complete = true;
#define GEARMOD_CUPS_RESOLVE(call)                                                                 \
    library->call = reinterpret_cast<decltype(&::call)>(dlsym(handle, #call));                     \
    if (library->call == nullptr) {                                                                \
        why = name + " lacks " #call;                                                              \
        complete = false;                                                                          \
    }
    GEARMOD_CUPS_CALLS(GEARMOD_CUPS_RESOLVE)
#undef GEARMOD_CUPS_RESOLVE
    if (!complete) {
        return nullptr;
    }
    return library;
}

} // namespace gearmod
