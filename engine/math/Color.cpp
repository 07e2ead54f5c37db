/*
 * Converts between colours and hex text, with 8-bit channels as the middle step. Parsing takes 3,
 * 4, 6 or 8 digits after an optional '#' and leaves the output untouched on failure; writing gives
 * upper-case digits without the '#'.
 */
#include "engine/math/Color.h"

#include <cstdio>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

bool Color::TryParseHtml(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    // Alpha stays 255 when the text gives only three channels.
    int values[4] = {255, 255, 255, 255};
    bool shortForm = n <= 4;
    size_t channels = shortForm ? n : n / 2;
    for (size_t i = 0; i < channels; ++i) {
        int v;
        if (shortForm) {
            int d = HexDigit(text[i]);
            if (d < 0) return false;
            // Same as writing the digit twice (d * 16 + d): 'F' gives 255 and '8' gives 136, which
            // is 0x88.
            v = d * 17;
        } else {
            int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            v = hi * 16 + lo;
        }
        values[i] = v;
    }
    out = Color32(static_cast<uint8_t>(values[0]), static_cast<uint8_t>(values[1]), static_cast<uint8_t>(values[2]),
                  static_cast<uint8_t>(values[3]));
    return true;
}

std::string Color::ToHtmlRGB() const {
    Color32 c(*this);
    // Six digits and the terminating null take 7 bytes.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", c.r, c.g, c.b);
    return buffer;
}

std::string Color::ToHtmlRGBA() const {
    Color32 c(*this);
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buffer;
}

} // namespace engine
