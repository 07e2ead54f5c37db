#include "core/ProcessLocal.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace game {
namespace {

struct Registry {
    // Recursive: a reset may make or drop other process-wide state on its way.
    std::recursive_mutex mutex;
    std::map<std::uint64_t, ProcessReset*> entries;
    std::uint64_t next = 1;
};

// Function-local: a static anywhere may register during static initialisation,
// and the registry outlives every static constructed after it.
Registry& Reg() {
    static Registry registry;
    return registry;
}

} // namespace

ProcessReset::ProcessReset(std::string name, std::function<void()> reset, std::function<bool()> pristine)
    : name_(std::move(name)), reset_(std::move(reset)), pristine_(std::move(pristine)) {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    order_ = r.next++;
    r.entries.emplace(order_, this);
}

ProcessReset::~ProcessReset() {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    r.entries.erase(order_);
}

void ProcessLocals::ResetAll() {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    // Latest first, found anew each step: a reset may remove entries not yet visited.
    std::uint64_t below = r.next;
    for (;;) {
        auto it = r.entries.lower_bound(below);
        if (it == r.entries.begin()) break;
        --it;
        below = it->first;
        it->second->reset_();
    }
}

std::vector<std::string> ProcessLocals::NotPristine() {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    for (const auto& [order, entry] : r.entries)
        if (!entry->pristine_()) names.push_back(entry->name_);
    return names;
}

std::vector<std::string> ProcessLocals::Names() {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    names.reserve(r.entries.size());
    for (const auto& [order, entry] : r.entries)
        names.push_back(entry->name_);
    return names;
}

std::string ProcessLocals::NameOf(std::string_view what, const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return std::string(what) + "<" + (status == 0 && readable ? readable.get() : type.name()) + ">";
}

} // namespace game
