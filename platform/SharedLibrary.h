#pragma once
// A shared library opened at its first use rather than linked, so that a run which
// never needs it does not pay its loading and relocation at start. It is opened once
// and never closed: what it holds may be used until the process exits.
#include <string>

namespace platform {

/// Opens `file` with every symbol bound now; null when it cannot be, with "cannot load
/// FILE: REASON" in `error`.
void* OpenSharedLibrary(const std::string& file, std::string& error);

/// The address of `name` in the opened library; null when it lacks it, with "cannot use
/// FILE: it lacks NAME" in `error`.
void* FindSymbol(void* library, const std::string& file, const char* name, std::string& error);

/// FindSymbol into a typed function pointer; false when the library lacks it.
template <class Function>
bool FindFunction(void* library, const std::string& file, const char* name, Function& function,
                  std::string& error) {
    void* address = FindSymbol(library, file, name, error);
    if (!address) return false;
    function = reinterpret_cast<Function>(address);
    return true;
}

} // namespace platform
