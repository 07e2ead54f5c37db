/*
 * Wraps dlopen and dlsym so that a failure comes back as null plus a message in error, which stays
 * untouched on success.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace platform {

void* OpenSharedLibrary(const std::string& file, std::string& error) {
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror() clears its message when read, so it is called once.
        const char* why = dlerror();
        error = "cannot load " + file + (why ? std::string(": ") + why : std::string());
    }
    return library;
}

void* FindSymbol(void* library, const std::string& file, const char* name, std::string& error) {
    void* address = dlsym(library, name);
    if (!address) error = "cannot use " + file + ": it lacks " + name;
    return address;
}

} // namespace platform
