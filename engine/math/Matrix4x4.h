#pragma once
// 4x4 matrix, column vectors (p' = M * p), stored column-major. Entries are
// read with m(row, column).
#include <array>
#include <cstring>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    /// Four floats side by side, for sums worked out a column at a time.
    using Lanes = float __attribute__((vector_size(16)));
    struct ColumnLanes {
        Lanes c0, c1, c2, c3;
    };
    /// The four columns, each as four lanes.
    ColumnLanes LaneColumns() const {
        ColumnLanes c;
        std::memcpy(&c.c0, &data[0], sizeof c.c0);
        std::memcpy(&c.c1, &data[4], sizeof c.c1);
        std::memcpy(&c.c2, &data[8], sizeof c.c2);
        std::memcpy(&c.c3, &data[12], sizeof c.c3);
        return c;
    }

    /// Stores the four columns, each whole.
    void SetColumns(const ColumnLanes& c) {
        std::memcpy(&data[0], &c.c0, sizeof c.c0);
        std::memcpy(&data[4], &c.c1, sizeof c.c1);
        std::memcpy(&data[8], &c.c2, sizeof c.c2);
        std::memcpy(&data[12], &c.c3, sizeof c.c3);
    }
    /// Rotate(q) and TRS(t, q, s) as columns of lanes, put together in registers: a matrix then
    /// stored a column at a time is read back a column at a time without waiting on the entries'
    /// narrower stores. Each entry is worked out as the one-entry form would work it out.
    static ColumnLanes RotateLanes(const Quaternion& q);
    static ColumnLanes TRSLanes(const Vector3& t, const Quaternion& q, const Vector3& s);

    std::array<float, 16> data{};  // column-major: data[column * 4 + row]

    float& m(int row, int column) { return data[static_cast<size_t>(column * 4 + row)]; }
    float m(int row, int column) const { return data[static_cast<size_t>(column * 4 + row)]; }

    static Matrix4x4 identity();
    static Matrix4x4 zero() { return {}; }
    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);
    /// Translation * Rotation * Scale.
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    /// Perspective projection (vertical field of view in degrees), clip z in [-1, 1],
    /// looking down +z in view space.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    /// Orthographic projection, clip z in [-1, 1], looking down +z in view space.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// World-to-view matrix of a viewer at `from` looking at `to`.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;

    Matrix4x4 transpose() const;
    /// General inverse; zero when singular.
    Matrix4x4 inverse() const;
    /// The same, and the determinant it divided by.
    Matrix4x4 inverse(float& determinant) const;
    /// Names the signs of the translation's three components; -1 unless the matrix is affine
    /// (bottom row 0 0 0 1, zeros of either sign) with every entry finite and below 2^40 in size.
    /// Two such matrices equal but for translations of the same signs have inverses equal but
    /// for their translation (see Retranslate).
    int TranslationSigns() const;
    /// TranslationSigns of a matrix whose first three columns are those of one it did not refuse
    /// (-1 for that one): only the translation column is looked at again.
    int RetranslatedSigns() const;
    /// Turns `inverse`, what inverse(determinant) gave for a matrix equal to this one but for the
    /// translation, of the same TranslationSigns (not -1), into inverse() of this one in place:
    /// only its translation is worked out again, and every entry comes out as inverse() gives it.
    void Retranslate(Matrix4x4& inverse, float determinant) const;
    float determinant() const;
    Vector4 GetColumn(int i) const { return {m(0, i), m(1, i), m(2, i), m(3, i)}; }
    Vector4 GetRow(int i) const { return {m(i, 0), m(i, 1), m(i, 2), m(i, 3)}; }
    void SetColumn(int i, const Vector4& v) { m(0, i) = v.x; m(1, i) = v.y; m(2, i) = v.z; m(3, i) = v.w; }

    /// Full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(const Vector3& p) const;
    /// Affine transform of a point (ignores the bottom row): row r is
    /// m(r, 0) * p.x + m(r, 1) * p.y + m(r, 2) * p.z + m(r, 3), summed left to right.
    Vector3 MultiplyPoint3x4(const Vector3& p) const {
        // Every transform of a point runs this: the rows are summed side by side, a column at a
        // time, each lane in the order above (the bottom row's lane is worked out and dropped).
        const auto [c0, c1, c2, c3] = LaneColumns();
        const Lanes r = c0 * p.x + c1 * p.y + c2 * p.z + c3;
        return {r[0], r[1], r[2]};
    }
    /// Transforms a direction (no translation).
    Vector3 MultiplyVector(const Vector3& v) const {
        return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
                m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
    }
    Vector3 GetPosition() const { return {m(0, 3), m(1, 3), m(2, 3)}; }
    /// Rotation part of an affine matrix without shear.
    Quaternion rotation() const;
    /// Scale part of an affine matrix without shear (column lengths, sign from the determinant).
    Vector3 lossyScale() const;

    bool operator==(const Matrix4x4& o) const { return data == o.data; }
};

// Inline: every transform whose rotation or scale changed builds its local matrix with them.
inline Matrix4x4::ColumnLanes Matrix4x4::RotateLanes(const Quaternion& q0) {
    const Quaternion q = q0.normalized();
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    const float m00 = 1 - 2 * (y * y + z * z);
    const float m01 = 2 * (x * y - w * z);
    const float m02 = 2 * (x * z + w * y);
    const float m10 = 2 * (x * y + w * z);
    const float m11 = 1 - 2 * (x * x + z * z);
    const float m12 = 2 * (y * z - w * x);
    const float m20 = 2 * (x * z - w * y);
    const float m21 = 2 * (y * z + w * x);
    const float m22 = 1 - 2 * (x * x + y * y);
    return {Lanes{m00, m10, m20, 0.0f}, Lanes{m01, m11, m21, 0.0f}, Lanes{m02, m12, m22, 0.0f},
            Lanes{0.0f, 0.0f, 0.0f, 1.0f}};
}

inline Matrix4x4::ColumnLanes Matrix4x4::TRSLanes(const Vector3& t, const Quaternion& q, const Vector3& s) {
    // The scale multiplies the top three rows; the bottom row's zeros are kept as they are (times 1).
    const ColumnLanes r = RotateLanes(q);
    return {r.c0 * Lanes{s.x, s.x, s.x, 1.0f}, r.c1 * Lanes{s.y, s.y, s.y, 1.0f},
            r.c2 * Lanes{s.z, s.z, s.z, 1.0f}, Lanes{t.x, t.y, t.z, 1.0f}};
}

} // namespace engine
