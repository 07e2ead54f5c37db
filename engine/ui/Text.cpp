/*
 * Reduces a marked-up string to what shows, and counts, cuts and measures the result. TagLength
 * alone decides what is a tag, and ForEachShownByte applies it for both parsing and measuring, so
 * the two agree. Text is walked as UTF-8 bytes, with characters counted by their first byte.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

// UTF-8 bytes after a character's first have the form 10xxxxxx; skipping them counts "é" (C3 A9)
// once.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Hands each byte of the text as it shows (tags left out under rich text) to `take`,
// without building the parsed string: layouts measure labels every frame.
template <class F>
void ForEachShownByte(const std::string& text, bool richText, F&& take) {
    for (size_t i = 0; i < text.size();) {
        if (richText && text[i] == '<') {
            // A "<" that opens no valid tag falls through and shows as an ordinary character.
            if (size_t n = Text::TagLength(text, i)) {
                i += n;
                continue;
            }
        }
        take(text[i++]);
    }
}

} // namespace

size_t Text::TagLength(std::string_view s, size_t at) {
    size_t i = at + 1;
    if (i < s.size() && s[i] == '/') ++i;
    // The cast matters: isalpha is undefined for negative char values. "a < b" and "<3" fail here
    // and stay text.
    if (i >= s.size() || !std::isalpha(static_cast<unsigned char>(s[i]))) return 0;
    for (; i < s.size(); ++i) {
        if (s[i] == '<') return 0;
        if (s[i] == '>') return i - at + 1;
    }
    return 0;
}

std::string Text::parsedText() const {
    if (!richText) return text_;
    std::string out;
    out.reserve(text_.size());
    ForEachShownByte(text_, true, [&](char c) { out += c; });
    return out;
}

int Text::characterCount() const {
    std::string parsed = parsedText();
    return static_cast<int>(std::count_if(parsed.begin(), parsed.end(),
                                          [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); }));
}

std::string Text::visibleText() const {
    std::string parsed = parsedText();
    if (maxVisibleCharacters < 0) return parsed;
    int seen = 0;
    for (size_t i = 0; i < parsed.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(parsed[i]))) continue;
        // Stops at the first byte of the next character, so none is split: "héllo" limited to 2 is
        // cut at byte 3, giving "hé".
        if (seen == maxVisibleCharacters) return parsed.substr(0, i);
        ++seen;
    }
    return parsed;
}

float Text::preferredWidth() const {
    int widest = 0, line = 0;
    ForEachShownByte(text_, richText, [&](char c) {
        if (c == '\n') {
            line = 0;
            return;
        }
        if (!IsContinuation(static_cast<unsigned char>(c))) widest = std::max(widest, ++line);
    });
    // "Hello" over "Hi" at size 36 gives 5 * 36 * 0.5 = 90. The whole text is measured whatever
    // maxVisibleCharacters says, so a typing effect does not alter the size.
    return static_cast<float>(widest) * static_cast<float>(fontSize) * 0.5f;
}

float Text::preferredHeight() const {
    bool shown = false;
    int lines = 1;
    ForEachShownByte(text_, richText, [&](char c) {
        shown = true;
        if (c == '\n') ++lines;
    });
    // Empty text, or text made only of tags, takes no height; a lone newline counts as two lines.
    if (!shown) return 0.0f;
    return static_cast<float>(lines) * static_cast<float>(fontSize) * lineSpacing;
}

STONECLAW_COMPONENT_BASE(Text, Graphic, PROPERTY(text, SetText), FIELD(font), FIELD(fontSize), FIELD(alignment),
                         FIELD(richText), FIELD(lineSpacing), FIELD(maxVisibleCharacters));

} // namespace engine
