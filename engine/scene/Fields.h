#pragma once
// Field tables: the authored fields of a component or record type, declared
// once beside the type. Inside STONECLAW_COMPONENT, STONECLAW_RECORD and
// STONECLAW_ASSET the type is `Self`, so the entries are short:
//
//   FIELD(MovementSpeed)                 a public data member, authored under its own name
//   FIELD_AS("speed", MovementSpeed)     the same under another name
//   PROPERTY(radius, SetRadius)          a getter and a setter, authored as "radius"
//   PROPERTY_AS("size", size, SetSize)
//   FIELD_AT("main", main())             a member reached through an accessor returning a reference
//   SCENE_FIELD(NextScene)               a std::string naming a scene: reading it checks that
//                                        scenes/<name>.json exists, as a template id is checked
//
// Property<Self>(name, getter, setter) also takes lambdas, for values a type
// exposes in some other shape.
//
// A record (a plain struct inside a component or an asset) gets its own table,
// in the record's namespace:
//
//   struct LootEntry { std::string item; int count = 1; };
//   STONECLAW_RECORD(LootEntry, FIELD(item), FIELD(count));
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/FieldInfo.h"

namespace engine {

/// The data member `member` of Owner (or of a base of it) under the authored `name`.
template <class Owner, class M, class C>
FieldInfo Field(std::string_view name, M C::*member) {
    static_assert(std::is_base_of_v<C, Owner>, "the member must belong to the type or a base of it");
    return FieldInfo{std::string(name),
                     [member](void* self, const Json& value, ReadContext& ctx) {
                         ReadField(static_cast<Owner*>(self)->*member, value, ctx);
                     },
                     [member](const void* self) { return WriteField(static_cast<const Owner*>(self)->*member); }};
}

/// A value read with `getter` and written with `setter` (member functions of Owner or a base).
template <class Owner, class G, class S>
FieldInfo Property(std::string_view name, G getter, S setter) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, const Owner&>>;
    return FieldInfo{std::string(name),
                     [getter, setter](void* self, const Json& value, ReadContext& ctx) {
                         Owner* owner = static_cast<Owner*>(self);
                         if constexpr (IsRef<V>::value) {
                             (void)getter;  // a reference is only set, once its target exists
                             ReadRef(value, ctx, std::function<void(V)>([owner, setter](V r) {
                                         std::invoke(setter, *owner, r);
                                     }));
                         } else {
                             V temp = std::invoke(getter, std::as_const(*owner));
                             size_t before = ctx.errorCount();
                             ReadField(temp, value, ctx);
                             if (ctx.errorCount() == before) std::invoke(setter, *owner, std::move(temp));
                         }
                     },
                     [getter](const void* self) {
                         return WriteField(std::invoke(getter, *static_cast<const Owner*>(self)));
                     }};
}

/// A value reached through `access`, a callable returning a reference to it (for members
/// behind accessors, or inside a module struct). It must accept a const Owner too.
template <class Owner, class Access>
FieldInfo FieldAt(std::string_view name, Access access) {
    return FieldInfo{std::string(name),
                     [access](void* self, const Json& value, ReadContext& ctx) {
                         ReadField(access(*static_cast<Owner*>(self)), value, ctx);
                     },
                     [access](const void* self) { return WriteField(access(*static_cast<const Owner*>(self))); }};
}

/// A data member holding a scene's name; reading it checks that the scene's document exists,
/// so a document naming a missing scene fails its load (and the data check) with the field's place.
template <class Owner, class C>
FieldInfo SceneNameField(std::string_view name, std::string C::*member) {
    static_assert(std::is_base_of_v<C, Owner>, "the member must belong to the type or a base of it");
    FieldInfo info = Field<Owner, std::string, C>(name, member);
    info.read = [member](void* self, const Json& value, ReadContext& ctx) {
        std::string& out = static_cast<Owner*>(self)->*member;
        const size_t before = ctx.errorCount();
        ReadField(out, value, ctx);
        if (ctx.errorCount() == before) detail::CheckScene(out, ctx);
    };
    return info;
}

} // namespace engine

#define SCENE_FIELD(member) ::engine::SceneNameField<Self>(#member, &Self::member)
#define FIELD_AT(name, expression) \
    ::engine::FieldAt<Self>(name, [](auto& self) -> auto& { return self.expression; })
#define FIELD(member) ::engine::Field<Self>(#member, &Self::member)
#define FIELD_AS(name, member) ::engine::Field<Self>(name, &Self::member)
#define PROPERTY(getter, setter) ::engine::Property<Self>(#getter, &Self::getter, &Self::setter)
#define PROPERTY_AS(name, getter, setter) ::engine::Property<Self>(name, &Self::getter, &Self::setter)

/// Declares the field table of record type T (use it in T's namespace).
#define STONECLAW_RECORD(T, ...)                                                                    \
    [[maybe_unused]] inline const ::engine::FieldList<T>& StoneclawFields(const T*) {               \
        using Self [[maybe_unused]] = T;                                                            \
        static const ::engine::FieldList<T> fields{__VA_ARGS__};                                    \
        return fields;                                                                              \
    }                                                                                               \
    static_assert(true)
