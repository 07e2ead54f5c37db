/*
 * Converts held save values to JSON, as a tree or straight to text, and turns parsed nodes back
 * into held values. The two writers choose their branch in the same way, so a change to how one
 * kind is written belongs in both. Reading back is not the exact reverse: an enumeration returns
 * as a plain integer and a list or record as a tree.
 */
#include "core/save/SaveValue.h"

#include <limits>

namespace game::save {

void ToJson(const SaveValue& v, Json& j) {
    std::visit(
        [&j](const auto& held) {
            using H = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<H, std::monostate>)
                j = nullptr;
            else if constexpr (std::is_same_v<H, EnumValue>)
                j = held.number;
            else if constexpr (std::is_same_v<H, RefValue>)
                held.kind->write(j, held.object.get());
            else if constexpr (std::is_same_v<H, UntypedTree>)
                j = *held;
            else
                Write(j, held);
        },
        v);
}

void ToJsonText(const SaveValue& v, TextOut& out) {
    std::visit(
        [&out](const auto& held) {
            using H = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<H, std::monostate>)
                out.Null();
            else if constexpr (std::is_same_v<H, EnumValue>)
                out.Int(held.number);
            else if constexpr (std::is_same_v<H, RefValue>)
                held.kind->writeText(out, held.object.get());
            else if constexpr (std::is_same_v<H, UntypedTree>)
                out.Tree(*held);
            else
                WriteText(out, held);
        },
        v);
}

SaveValue FromUntypedJson(Json&& node) {
    switch (node.type()) {
    case Json::value_t::null:
        return std::monostate{};
    case Json::value_t::boolean:
        return node.get<bool>();
    case Json::value_t::number_integer:
        return node.get<std::int64_t>();
    case Json::value_t::number_unsigned: {
        auto u = node.get<std::uint64_t>();
        // Integers up to 9223372036854775807 become signed 64-bit values; 9223372036854775808
        // fails this test and leaves the switch for the tree.
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(u);
        break; // beyond a 64-bit signed integer: kept as it is
    }
    case Json::value_t::number_float:
        return node.get<double>();
    case Json::value_t::string:
        // Texts stay texts, also those in date-time form: a date-time read
        // converts them, and a text read gets back the very same characters.
        return MakeValue(std::move(node.get_ref<std::string&>()));
    default:
        break;
    }
    // Arrays and objects end here too. The node moves into a shared constant tree, so copying the
    // SaveValue later copies a pointer, not the tree.
    return UntypedTree(std::make_shared<const Json>(std::move(node)));
}

} // namespace game::save
