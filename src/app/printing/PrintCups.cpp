#include "app/printing/PrintCups.h"

#include <dlfcn.h>

#include <memory>
#include <vector>

namespace gearmod {

namespace {

// Touched on the user-interface thread only: the report's printing loads the library before
// it hands the job to its worker.
std::string libraryName = "libcups.so.2";
std::string loadedName;
const CupsLibrary *loaded = nullptr;
// Every library loaded stays, to the very end of the process, past the static destructors: a
// worker that still waits for the printing service may be using an earlier one.
std::vector<std::unique_ptr<CupsLibrary>> &Libraries() {
    static auto *const libraries = new std::vector<std::unique_ptr<CupsLibrary>>;
    return *libraries;
}

} // namespace

void SetCupsLibraryName(const std::string &name) {
    libraryName = name;
}

const CupsLibrary *LoadCups(std::string &why) {
    if (loaded && loadedName == libraryName) {
        return loaded;
    }
    // Never closed: the print plugin of Qt links the same library, and a worker that still
    // waits for the printing service may be inside it.
    void *handle = dlopen(libraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char *error = dlerror();
        why = error != nullptr ? error : libraryName + ": cannot be loaded";
        return nullptr;
    }
    auto library = std::make_unique<CupsLibrary>();
    bool complete = true;
#define GEARMOD_CUPS_RESOLVE(name)                                                                 \
    library->name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                     \
    if (library->name == nullptr) {                                                                \
        why = libraryName + " lacks " #name;                                                       \
        complete = false;                                                                          \
    }
    GEARMOD_CUPS_CALLS(GEARMOD_CUPS_RESOLVE)
#undef GEARMOD_CUPS_RESOLVE
    if (!complete) {
        return nullptr;
    }
    loaded = library.get();
    loadedName = libraryName;
    Libraries().push_back(std::move(library));
    return loaded;
}

} // namespace gearmod
