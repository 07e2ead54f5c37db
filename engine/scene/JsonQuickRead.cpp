#include "engine/scene/JsonQuickRead.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/JsonText.h"

namespace engine::detail {
namespace {

using Member = std::pair<std::string, Json>;

// Most bytes tested are no space at all: one compare settles those.
bool IsSpace(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' && (u == ' ' || u == '\n' || u == '\r' || u == '\t');
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool InRange(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

class QuickReader {
public:
    explicit QuickReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool Read(Json& out) {
        if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) return false;  // a byte-order mark
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        return p_ == end_;
    }

private:
    void SkipSpace() {
        while (p_ != end_ && IsSpace(*p_)) {
            if (*p_++ == '\n') SkipIndent();
        }
    }
    // Indentation comes in runs of spaces after a line break, and is most of a document's
    // bytes: eight are tested at a time, and the first that is no space ends the run in
    // the same step instead of a byte at a time.
    void SkipIndent() {
        constexpr std::uint64_t kSpaces = 0x2020202020202020u;
        while (end_ - p_ >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p_, 8);
            word ^= kSpaces;  // a zero byte where a space was
            if (word == 0) {
                p_ += 8;
                continue;
            }
            if constexpr (std::endian::native == std::endian::little) p_ += std::countr_zero(word) / 8;
            else if constexpr (std::endian::native == std::endian::big) p_ += std::countl_zero(word) / 8;
            return;
        }
    }
    bool Next(char c) {
        SkipSpace();
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }

    // `depth` is the number of arrays and objects open around the value.
    bool Value(Json& out, size_t depth) {
        if (p_ == end_) return false;
        switch (*p_) {
        case '{': return Object(out, depth);
        case '[': return Array(out, depth);
        case '"': {
            std::string s;
            if (!String(s)) return false;
            out = std::move(s);
            return true;
        }
        case 't': return Literal("true", out, true);
        case 'f': return Literal("false", out, false);
        case 'n': return Literal("null", out, nullptr);
        default: return Number(out);
        }
    }

    template <class T>
    bool Literal(std::string_view word, Json& out, T value) {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        out = value;
        return true;
    }

    bool Object(Json& out, size_t depth) {
        if (depth >= kMaxJsonDepth) return false;
        ++p_;
        out = Json::object();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        // Members are gathered apart first: the object's own list holds constant keys, so
        // growing it would copy every value read so far instead of moving it.
        if (staged_.size() <= depth) staged_.resize(depth + 1);
        std::vector<Member>& members = staged_[depth];
        members.clear();
        for (;;) {
            SkipSpace();
            if (p_ == end_ || *p_ != '"') return false;
            std::string key;
            if (!String(key) || !Next(':')) return false;
            SkipSpace();
            members.emplace_back(std::move(key), nullptr);
            if (!Value(members.back().second, depth + 1)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            const char c = *p_++;
            if (c == '}') break;
            if (c != ',') return false;
        }
        if (Repeats(members)) return false;
        Json::object_t& object = *out.get_ptr<Json::object_t*>();
        object.reserve(members.size());
        for (Member& m : members) object.emplace_back(std::move(m.first), std::move(m.second));
        members.clear();
        return true;
    }

    static bool Repeats(const std::vector<Member>& members) {
        constexpr size_t kPairwise = 12;
        if (members.size() <= kPairwise) {
            for (size_t i = 1; i < members.size(); ++i)
                for (size_t j = 0; j < i; ++j)
                    if (members[i].first == members[j].first) return true;
            return false;
        }
        std::vector<std::string_view> keys;
        keys.reserve(members.size());
        for (const Member& m : members) keys.emplace_back(m.first);
        std::sort(keys.begin(), keys.end());
        return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
    }

    bool Array(Json& out, size_t depth) {
        if (depth >= kMaxJsonDepth) return false;
        ++p_;
        out = Json::array();
        Json::array_t& array = *out.get_ptr<Json::array_t*>();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            SkipSpace();
            array.emplace_back();
            if (!Value(array.back(), depth + 1)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            const char c = *p_++;
            if (c == ']') return true;
            if (c != ',') return false;
        }
    }

    // The text between quotes, with the escapes other than "\u" and well-formed UTF-8.
    bool String(std::string& out) {
        ++p_;  // the opening quote
        const char* run = p_;
        SkipPlain();
        for (;;) {
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, p_);
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                out.append(run, p_);
                if (++p_ == end_) return false;
                // The one-letter escapes and what they stand for.
                constexpr std::string_view kLetters = "\"\\/bfnrt", kMeanings = "\"\\/\b\f\n\r\t";
                const size_t escape = kLetters.find(*p_);
                if (escape == std::string_view::npos) return false;
                out += kMeanings[escape];
                run = ++p_;
                SkipPlain();
                continue;
            }
            if (c < 0x80) {
                ++p_;
                continue;
            }
            if (!Utf8()) return false;
            SkipPlain();
        }
    }

    // Passes eight bytes at a time while none of them ends the run of plain text below: a
    // quote, a backslash, a control character or the lead of a multi-byte character, and
    // stops at the first such byte, which the byte loop then takes.
    void SkipPlain() {
        constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
        const auto zeroByte = [](std::uint64_t w) { return (w - kOnes) & ~w & kHighs; };
        while (end_ - p_ >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p_, 8);
            const std::uint64_t stops = zeroByte(word ^ (kOnes * '"')) | zeroByte(word ^ (kOnes * '\\')) |
                                        ((word - kOnes * 0x20) & ~word & kHighs) | (word & kHighs);
            if (stops != 0) {
                // The lowest flag marks the first such byte (a borrow only flags bytes above one).
                if constexpr (std::endian::native == std::endian::little) p_ += std::countr_zero(stops) / 8;
                return;
            }
            p_ += 8;
        }
    }

    // One multi-byte UTF-8 character, held to the ranges the general parser takes.
    bool Utf8() {
        const auto lead = static_cast<unsigned char>(*p_);
        // The bytes that may follow the lead, and the narrower range of the first of them.
        size_t follow = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (InRange(lead, 0xC2, 0xDF)) {
            follow = 1;
        } else if (InRange(lead, 0xE0, 0xEF)) {
            follow = 2;
            if (lead == 0xE0) low = 0xA0;   // no overlong forms
            if (lead == 0xED) high = 0x9F;  // no surrogates
        } else if (InRange(lead, 0xF0, 0xF4)) {
            follow = 3;
            if (lead == 0xF0) low = 0x90;   // no overlong forms
            if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
        } else {
            return false;
        }
        if (static_cast<size_t>(end_ - p_) <= follow) return false;
        for (size_t i = 1; i <= follow; ++i) {
            const auto c = static_cast<unsigned char>(p_[i]);
            if (!InRange(c, i == 1 ? low : 0x80, i == 1 ? high : 0xBF)) return false;
        }
        p_ += follow + 1;
        return true;
    }

    // Integers without a fraction or exponent are unsigned, or signed when negative, as the
    // general parser makes them; the rest are doubles, rounded as it rounds them.
    bool Number(Json& out) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return false;
        if (*p_ == '0') ++p_;
        else
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        const char* digitsEnd = p_;
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            if (++p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            if (++p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        if (whole) {
            const char* digits = start + (negative ? 1 : 0);
            // Short enough never to overflow; longer ones are left to the general parser.
            if (digitsEnd - digits > 18) return false;
            std::uint64_t value = 0;
            for (const char* d = digits; d != digitsEnd; ++d) value = value * 10 + static_cast<std::uint64_t>(*d - '0');
            if (negative) out = -static_cast<Json::number_integer_t>(value);
            else out = static_cast<Json::number_unsigned_t>(value);
            return true;
        }
        double value = 0;
        const auto [end, ec] = std::from_chars(start, p_, value);
        if (ec != std::errc() || end != p_ || !std::isfinite(value)) return false;
        out = value;
        return true;
    }

    const char* p_;
    const char* end_;
    std::deque<std::vector<Member>> staged_;  // one list a level: references stay put while deeper ones are added
};

} // namespace

bool QuickReadJson(std::string_view text, Json* out) { return QuickReader(text).Read(*out); }

} // namespace engine::detail
