#include "engine/math/Matrix4x4.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>

namespace engine {

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 r;
    r.m(0, 0) = r.m(1, 1) = r.m(2, 2) = r.m(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
    Matrix4x4 r = identity();
    r.m(0, 3) = t.x;
    r.m(1, 3) = t.y;
    r.m(2, 3) = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    Matrix4x4 r;
    r.SetColumns(RotateLanes(q));
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
    Matrix4x4 r = identity();
    r.m(0, 0) = s.x;
    r.m(1, 1) = s.y;
    r.m(2, 2) = s.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
    Matrix4x4 r;
    r.SetColumns(TRSLanes(t, q, s));
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    Matrix4x4 r;
    float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    float depth = zFar - zNear;
    r.m(0, 0) = aspect != 0.0f ? f / aspect : 0.0f;
    r.m(1, 1) = f;
    r.m(2, 2) = depth != 0.0f ? (zFar + zNear) / depth : 0.0f;
    r.m(2, 3) = depth != 0.0f ? -2.0f * zFar * zNear / depth : 0.0f;
    r.m(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity();
    float w = right - left, h = top - bottom, d = zFar - zNear;
    r.m(0, 0) = w != 0.0f ? 2.0f / w : 0.0f;
    r.m(1, 1) = h != 0.0f ? 2.0f / h : 0.0f;
    r.m(2, 2) = d != 0.0f ? 2.0f / d : 0.0f;
    r.m(0, 3) = w != 0.0f ? -(right + left) / w : 0.0f;
    r.m(1, 3) = h != 0.0f ? -(top + bottom) / h : 0.0f;
    r.m(2, 3) = d != 0.0f ? -(zFar + zNear) / d : 0.0f;
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    Quaternion q = Quaternion::LookRotation(to - from, up);
    return TRS(from, q, Vector3::one()).inverse();
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += m(row, k) * o.m(k, col);
            r.m(row, col) = s;
        }
    return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z + m(0, 3) * v.w,
            m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z + m(1, 3) * v.w,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z + m(2, 3) * v.w,
            m(3, 0) * v.x + m(3, 1) * v.y + m(3, 2) * v.z + m(3, 3) * v.w};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r.m(row, col) = m(col, row);
    return r;
}

namespace {

// The adjugate's translation column (entries 12 to 14), the only part of it that reads the
// matrix's translation other than through a product with the bottom row.
void AdjugateTranslation(const std::array<float, 16>& a, std::array<float, 16>& inv) {
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
}

// Adjugate of the flat column-major array (cofactor expansion); returns the determinant.
float Adjugate(const std::array<float, 16>& a, std::array<float, 16>& inv) {
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    AdjugateTranslation(a, inv);
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}

} // namespace

Matrix4x4 Matrix4x4::inverse() const {
    float det;
    return inverse(det);
}

Matrix4x4 Matrix4x4::inverse(float& det) const {
    std::array<float, 16> adjugate{};
    det = Adjugate(data, adjugate);
    if (det == 0.0f || !std::isfinite(det)) return zero();
    Matrix4x4 r;
    for (size_t i = 0; i < 16; ++i) r.data[i] = adjugate[i] / det;
    return r;
}

namespace {

// Whether every entry of [first, first + count) is finite and below 2^40 in size: below it no
// product of three entries overflows, and none of the adjugate's sums of six. A size is below it
// when its bits are (NaN and the infinities lie above): the difference of the two has its top
// bit set then, for every entry at once.
bool BelowBound(const float* first, std::size_t count) {
    constexpr std::uint32_t kBoundBits = 0x53800000u; // 2^40
    std::uint32_t below = ~0u;
    for (std::size_t i = 0; i < count; ++i) {
        below &= (std::bit_cast<std::uint32_t>(first[i]) & 0x7fffffffu) - kBoundBits;
    }
    return (below >> 31) != 0;
}

} // namespace

int Matrix4x4::TranslationSigns() const {
    if (!BelowBound(data.data(), 16)) return -1;
    if (m(3, 0) != 0.0f || m(3, 1) != 0.0f || m(3, 2) != 0.0f) return -1;
    return RetranslatedSigns();
}

int Matrix4x4::RetranslatedSigns() const {
    // BelowBound and the signs of the translation column at once: each lane's difference from the
    // bound has its top bit set when the entry lies below it, and the entries' own top bits are
    // their signs.
    const __m128i column = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&data[12]));
    const __m128i size = _mm_and_si128(column, _mm_set1_epi32(0x7fffffff));
    const int below = _mm_movemask_ps(_mm_castsi128_ps(_mm_sub_epi32(size, _mm_set1_epi32(0x53800000))));
    if (below != 0xf || m(3, 3) != 1.0f) return -1;
    return _mm_movemask_ps(_mm_castsi128_ps(column)) & 0x7;
}

void Matrix4x4::Retranslate(Matrix4x4& inverse, float det) const {
    // Every other entry of the adjugate reads the translation only in products with a zero of the
    // bottom row: all factors finite, so zeros signed by their factors' signs, the same for both
    // translations, and those entries come out the same bits. The determinant adds to a sum of
    // them the bottom row's zero times entry 12 (finite): a zero, which leaves a sum that is not
    // zero as it is and one that is zero or not finite singular, for either translation.
    if (det == 0.0f || !std::isfinite(det)) return; // zero, as for the other translation
    // AdjugateTranslation's three sums side by side, one lane each (the fourth is dropped): every
    // term is the same product of the same factors, taken in the same order, and the terms are
    // added in the same order. A term written negated differs from its product only in its sign,
    // which the lane's sign gives exactly; all factors are finite and below the bound. The factors
    // are the columns' entries, picked out lane by lane.
    const auto [c0, c1, c2, c3] = LaneColumns();
    const Lanes x1 = __builtin_shufflevector(c1, c0, 0, 4, 4, 4);    // a4 a0 a0
    const Lanes x3 = __builtin_shufflevector(c2, c1, 0, 0, 4, 4);    // a8 a8 a4
    const Lanes x5 = __builtin_shufflevector(c3, c3, 0, 0, 0, 0);    // a12 a12 a12
    const Lanes y9 = __builtin_shufflevector(c2, c1, 1, 1, 5, 5);    // a9 a9 a5
    const Lanes y10 = __builtin_shufflevector(c2, c1, 2, 2, 6, 6);   // a10 a10 a6
    const Lanes y5 = __builtin_shufflevector(c1, c0, 1, 5, 5, 5);    // a5 a1 a1
    const Lanes y6 = __builtin_shufflevector(c1, c0, 2, 6, 6, 6);    // a6 a2 a2
    const Lanes z14 = __builtin_shufflevector(c3, c3, 2, 2, 2, 2);   // a14 a14 a14
    const Lanes z13 = __builtin_shufflevector(c3, c3, 1, 1, 1, 1);   // a13 a13 a13
    const Lanes sign = {-1.0f, 1.0f, -1.0f, 1.0f};
    Lanes sum = sign * (x1 * y9 * z14);
    sum = sum - sign * (x1 * y10 * z13);
    sum = sum - sign * (x3 * y5 * z14);
    sum = sum + sign * (x3 * y6 * z13);
    sum = sum + sign * (x5 * y5 * y10);
    sum = sum - sign * (x5 * y6 * y9);
    const Lanes t = sum / Lanes{det, det, det, det};
    // The column is stored whole, its bottom entry kept: the points transformed next read all four
    // entries at once, which a load cannot take from three narrower stores.
    Lanes kept;
    std::memcpy(&kept, &inverse.data[12], sizeof kept);
    const Lanes column = __builtin_shufflevector(t, kept, 0, 1, 2, 7);
    std::memcpy(&inverse.data[12], &column, sizeof column);
}

float Matrix4x4::determinant() const {
    std::array<float, 16> adjugate{};
    return Adjugate(data, adjugate);
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    Vector4 r = *this * Vector4(p, 1.0f);
    if (r.w == 0.0f) return {r.x, r.y, r.z};
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Vector3 Matrix4x4::lossyScale() const {
    Vector3 s(Vector3(m(0, 0), m(1, 0), m(2, 0)).magnitude(), Vector3(m(0, 1), m(1, 1), m(2, 1)).magnitude(),
              Vector3(m(0, 2), m(1, 2), m(2, 2)).magnitude());
    if (determinant() < 0.0f) s.x = -s.x;
    return s;
}

Quaternion Matrix4x4::rotation() const {
    Vector3 forward(m(0, 2), m(1, 2), m(2, 2));
    Vector3 up(m(0, 1), m(1, 1), m(2, 1));
    return Quaternion::LookRotation(forward, up);
}

} // namespace engine
