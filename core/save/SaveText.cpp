#include "core/save/SaveText.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace game::save {

std::string SerialiseSaveText(const DataWrapperMap& slots, std::size_t expectedBytes) {
    std::string out;
    out.reserve(std::max(expectedBytes + expectedBytes / 8, 64 * slots.size() + 2));
    TextOut text(out);
    text.Raw('{');
    bool first = true;
    for (const auto& [key, slot] : slots) {
        if (!first) text.Raw(',');
        first = false;
        text.String(key);
        text.Raw(":{\"value\":");
        ToJsonText(slot->value, text);
        text.Raw('}');
    }
    text.Raw('}');
    return out;
}

namespace {

/// Where a scan of the text stands: its nesting so far and whether it is inside a string.
struct NestingScan {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;

    void Take(char c) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
};

#if defined(__SSE2__)
/// The quotes, backslashes and opening and closing brackets among the 64 bytes at p, a bit a byte.
struct BlockMasks {
    std::uint64_t quotes = 0, backslashes = 0, opens = 0, closes = 0;

    explicit BlockMasks(const char* p) {
        const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\');
        const __m128i open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}'), lower = _mm_set1_epi8(0x20);
        for (int i = 0; i < 4; ++i) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            // '[' and ']' are '{' and '}' but for the 0x20 bit, which no other byte shares with them.
            const __m128i folded = _mm_or_si128(bytes, lower);
            const auto bits = [&](__m128i same) {
                return std::uint64_t(std::uint16_t(_mm_movemask_epi8(same))) << (16 * i);
            };
            quotes |= bits(_mm_cmpeq_epi8(bytes, quote));
            backslashes |= bits(_mm_cmpeq_epi8(bytes, backslash));
            opens |= bits(_mm_cmpeq_epi8(folded, open));
            closes |= bits(_mm_cmpeq_epi8(folded, close));
        }
    }
};

/// Each bit the xor of itself and all below: set from an opening quote up to the closing one.
std::uint64_t PrefixXor(std::uint64_t x) {
    for (int shift = 1; shift < 64; shift *= 2)
        x ^= x << shift;
    return x;
}
#endif

} // namespace

int JsonNestingDepth(std::string_view text) {
    NestingScan scan;
    std::size_t i = 0;
#if defined(__SSE2__)
    // A save text of some kilobytes is checked at every save: 64 bytes are classified
    // at once, and only the brackets outside strings are walked one by one. A block with
    // a backslash, or one that starts on an escaped byte, takes the byte scan.
    for (; text.size() - i >= 64; i += 64) {
        const BlockMasks block(text.data() + i);
        if (block.backslashes != 0 || scan.escaped) {
            for (std::size_t k = i; k < i + 64; ++k)
                scan.Take(text[k]);
            continue;
        }
        const std::uint64_t inside = PrefixXor(block.quotes) ^ (scan.inString ? ~std::uint64_t(0) : 0);
        scan.inString = (inside >> 63) != 0;
        const std::uint64_t opens = block.opens & ~inside;
        std::uint64_t brackets = (block.opens | block.closes) & ~inside;
        for (; brackets != 0; brackets &= brackets - 1) {
            scan.depth += (opens >> std::countr_zero(brackets)) & 1 ? 1 : -1;
            scan.deepest = std::max(scan.deepest, scan.depth);
        }
    }
#endif
    for (; i < text.size(); ++i)
        scan.Take(text[i]);
    return scan.deepest;
}

std::optional<std::string> SaveTextBeyondLimits(std::string_view text) {
    if (text.size() > kMaxSaveTextBytes)
        return "the save text is " + std::to_string(text.size()) + " bytes long, more than the " +
               std::to_string(kMaxSaveTextBytes) + " a save may hold";
    if (JsonNestingDepth(text) > kMaxSaveNesting)
        return "the save text is nested deeper than " + std::to_string(kMaxSaveNesting) + " levels";
    return std::nullopt;
}

std::vector<std::pair<std::string, SaveValue>> ParseSaveText(std::string_view text) {
    if (auto beyond = SaveTextBeyondLimits(text)) throw ConversionError(*beyond);
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        throw ConversionError(e.what());
    }
    if (!root.is_object()) ThrowExpected("a JSON object of saved keys", root);
    std::vector<std::pair<std::string, SaveValue>> entries;
    entries.reserve(root.size());
    for (auto it = root.begin(); it != root.end(); ++it) {
        Json& entry = it.value();
        if (!entry.is_object())
            throw ConversionError("saved key \"" + it.key() + "\": expected an object, found " +
                                  KindName(entry));
        auto value = entry.find("value");
        entries.emplace_back(it.key(),
                             value == entry.end() ? SaveValue{} : FromUntypedJson(std::move(*value)));
    }
    return entries;
}

} // namespace game::save
