#pragma once
// A slot of the save store: the value under one key.
#include <map>
#include <memory>
#include <string>

#include "core/save/SaveValue.h"

namespace game {

struct DataWrapperBase {
    /// The key's value; by-reference kinds share the owner's object.
    save::SaveValue value;
};

/// Key to slot, in key order (so a save's text is the same for the same state).
using DataWrapperMap = std::map<std::string, std::shared_ptr<DataWrapperBase>, std::less<>>;

} // namespace game
