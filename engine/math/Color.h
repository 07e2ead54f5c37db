/*
 * Holds a colour either as floats for arithmetic or as one byte per channel, and converts between
 * the two. The Color operators don't clamp, so sums and scaled values may leave [0, 1]; the
 * conversion to Color32 brings them back into range. Both conversions are implicit, and passing
 * through Color32 rounds each channel to a step of 1/255.
 */
#pragma once
// Linear RGBA colours with components in [0, 1], and 8-bit Color32.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"

namespace engine {

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // The fractions are 235/255 and 4/255, so as a Color32 this is exactly (255, 235, 4).
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled along with the rest: white() * 0.5f has alpha 0.5, not 1.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    friend constexpr Color operator*(float s, const Color& c) { return c * s; }
    // Tolerates rounding left by arithmetic; one 8-bit step (about 0.0039) is far above the limit
    // and still counts as different. The relation is not transitive, and a NaN component makes the
    // colours unequal.
    bool operator==(const Color& o) const {
        return Mathf::Abs(r - o.r) < 1e-5f && Mathf::Abs(g - o.g) < 1e-5f && Mathf::Abs(b - o.b) < 1e-5f &&
               Mathf::Abs(a - o.a) < 1e-5f;
    }
    bool operator!=(const Color& o) const { return !(*this == o); }

    static Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    static Color LerpUnclamped(const Color& x, const Color& y, float t) { return x + (y - x) * t; }
    /// Copy with another alpha.
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // The weights add up to 1, so a grey keeps its own level; alpha plays no part.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    /// Parses "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (the leading '#' optional).
    static bool TryParseHtml(std::string_view text, Color& out);
    /// "RRGGBB" in upper-case hex, without '#'.
    std::string ToHtmlRGB() const;
    /// "RRGGBBAA" in upper-case hex, without '#'.
    std::string ToHtmlRGBA() const;
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    Color32(const Color& c)  // NOLINT: implicit like the engine's colours
        : r(Channel(c.r)), g(Channel(c.g)), b(Channel(c.b)), a(Channel(c.a)) {}
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr bool operator==(const Color32&) const = default;

private:
    // Clamping first keeps the product within 0 to 255, so the narrowing cast loses nothing. 0.5
    // gives 127.5, which rounds to the even 128; NaN passes the clamp and becomes 0 in the
    // saturating conversion.
    static uint8_t Channel(float v) { return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f)); }
};

} // namespace engine
