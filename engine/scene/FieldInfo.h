#pragma once
// One authored field of a component or record type: its name in documents,
// and how to read it from JSON and write it back. Made by the FIELD and
// PROPERTY macros (engine/scene/Fields.h); tables of them describe a type.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Json.h"

#include "engine/scene/ReadContext.h"

namespace engine {

struct FieldInfo {
    std::string name;
    /// Reads `value` into the field of `self` (a pointer to the table's owner type).
    std::function<void(void* self, const Json& value, ReadContext& ctx)> read;
    /// The field of `self` as JSON.
    std::function<Json(const void* self)> write;
};

/// The fields of `Owner`, in the order they are declared (and written).
template <class Owner>
class FieldList {
public:
    FieldList() = default;
    FieldList(std::initializer_list<FieldInfo> fields) : fields_(fields) {}

    const std::vector<FieldInfo>& fields() const { return fields_; }
    /// The field called `name`, or null.
    const FieldInfo* Find(std::string_view name) const {
        for (const FieldInfo& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }

private:
    std::vector<FieldInfo> fields_;
};

} // namespace engine
