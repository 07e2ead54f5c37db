/*
 * Gives the field tables for colours and vectors, pairing each document key with a struct member.
 * Every table is a function-local static, built on the first call and shared afterwards, so it is
 * ready even when start-up code in another source file asks for it.
 */
#include "core/config/ConfigFields.h"

namespace game {

const FieldTable<Color>& ConfigFields<Color>::Table() {
    static const FieldTable<Color> table = {Field("r", &Color::r), Field("g", &Color::g),
                                            Field("b", &Color::b), Field("a", &Color::a)};
    return table;
}

const FieldTable<Vector2>& ConfigFields<Vector2>::Table() {
    static const FieldTable<Vector2> table = {Field("x", &Vector2::x), Field("y", &Vector2::y)};
    return table;
}

const FieldTable<Vector2Int>& ConfigFields<Vector2Int>::Table() {
    static const FieldTable<Vector2Int> table = {Field("x", &Vector2Int::x), Field("y", &Vector2Int::y)};
    return table;
}

const FieldTable<Vector3>& ConfigFields<Vector3>::Table() {
    static const FieldTable<Vector3> table = {Field("x", &Vector3::x), Field("y", &Vector3::y),
                                              Field("z", &Vector3::z)};
    return table;
}

} // namespace game
