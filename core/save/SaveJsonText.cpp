/*
 * Appends JSON scalars, strings and field names straight to the string a TextOut refers to.
 * Numbers are formatted in a small local buffer and then copied over, with reals sharing one
 * helper that settles the ".0" ending. Strings are copied in runs, broken only where a byte must
 * be escaped or replaced. Apart from FieldName, these methods write no separators, so commas and
 * brackets are up to the caller.
 */
#include "core/save/SaveJsonText.h"

#include <charconv>
#include <cmath>

namespace game::save {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

bool InRange(unsigned char c, unsigned char lo, unsigned char hi) {
    return c >= lo && c <= hi;
}

/// Length of the well-formed UTF-8 sequence starting at s[i], or 0.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    // Positions past the end read as 0, which is in no continuation range, so a sequence cut off
    // by the end of s counts as malformed.
    auto at = [&](std::size_t k) -> unsigned char { return i + k < s.size() ? (unsigned char)s[i + k] : 0; };
    const unsigned char c = at(0);
    auto cont = [&](std::size_t k) { return InRange(at(k), 0x80, 0xBF); };
    if (InRange(c, 0xC2, 0xDF)) return cont(1) ? 2 : 0;
    // The narrower second-byte ranges here and below refuse overlong forms (E0, F0), surrogates
    // (ED) and code points above U+10FFFF (F4).
    if (c == 0xE0) return InRange(at(1), 0xA0, 0xBF) && cont(2) ? 3 : 0;
    if (InRange(c, 0xE1, 0xEC) || InRange(c, 0xEE, 0xEF)) return cont(1) && cont(2) ? 3 : 0;
    if (c == 0xED) return InRange(at(1), 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (c == 0xF0) return InRange(at(1), 0x90, 0xBF) && cont(2) && cont(3) ? 4 : 0;
    if (InRange(c, 0xF1, 0xF3)) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (c == 0xF4) return InRange(at(1), 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

template <class F> void AppendShortest(std::string& out, F value) {
    if (!std::isfinite(value)) {
        out += "null"; // JSON has no such numbers
        return;
    }
    char text[40];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    (void)ec; // 40 characters hold any shortest float or double
    std::string_view written(text, std::size_t(end - text));
    out += written;
    // Keeps a whole real recognisable as a real: "3" becomes "3.0", while "0.5" and "1e+20" stay
    // as they are.
    if (written.find_first_of(".e") == std::string_view::npos) out += ".0";
}

} // namespace

void TextOut::Int(std::int64_t v) {
    char text[24];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    (void)ec;
    out_.append(text, end);
}

void TextOut::UInt(std::uint64_t v) {
    char text[24];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    (void)ec;
    out_.append(text, end);
}

void TextOut::Float(float v) {
    AppendShortest(out_, v);
}

void TextOut::Double(double v) {
    AppendShortest(out_, v);
}

void TextOut::String(std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += '"';
    std::size_t run = 0; // start of the bytes not yet copied
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = (unsigned char)s[i];
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            // A well-formed sequence stays in the current run and is copied unescaped; a malformed
            // byte falls through to the default case below.
            if (std::size_t n = Utf8SequenceLength(s, i)) {
                i += n;
                continue;
            }
        }
        out_.append(s.data() + run, i - run);
        switch (c) {
        case '"':
            out_ += "\\\"";
            break;
        case '\\':
            out_ += "\\\\";
            break;
        case '\b':
            out_ += "\\b";
            break;
        case '\f':
            out_ += "\\f";
            break;
        case '\n':
            out_ += "\\n";
            break;
        case '\r':
            out_ += "\\r";
            break;
        case '\t':
            out_ += "\\t";
            break;
        default:
            if (c < 0x20) {
                out_ += "\\u00";
                out_ += kHex[c >> 4];
                out_ += kHex[c & 0xF];
            } else {
                out_ += kReplacement; // a byte that is no part of valid UTF-8
            }
        }
        // Only the one byte is passed over, so the next is judged afresh: E2 82 41 gives two
        // U+FFFD and then "A".
        run = ++i;
    }
    out_.append(s.data() + run, s.size() - run);
    out_ += '"';
}

void TextOut::FieldName(const char* name, bool& first) {
    if (!first) out_ += ',';
    first = false;
    out_ += '"';
    out_ += name;
    out_ += "\":";
}

void TextOut::Tree(const nlohmann::json& j) {
    // No indentation, and invalid UTF-8 is replaced where dump would by default throw.
    out_ += j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace game::save
