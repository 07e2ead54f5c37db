/*
 * Copies the format text in one pass, replacing numbered placeholders with argument texts;
 * inserted text is not scanned again, so braces inside an argument stay as they are.
 */
#include "core/localization/CompositeFormat.h"

namespace game {

std::string FormatComposite(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are taken first, so "{{0}}" gives "{0}" and no argument is looked up.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = format.find('}', i);
            size_t j = i + 1;
            size_t index = 0;
            bool digits = j < format.size() && format[j] >= '0' && format[j] <= '9';
            // The limit keeps index from overflowing on a long run of digits. A format part, as in
            // "{0:N2}", is dropped and not applied.
            while (j < format.size() && format[j] >= '0' && format[j] <= '9' && index < 1000000)
                index = index * 10 + static_cast<size_t>(format[j++] - '0');
            // "{0}" or "{0:...}" with the argument present; anything else stays as written.
            if (digits && close != std::string_view::npos && (j == close || format[j] == ':' || format[j] == ',') &&
                index < args.size()) {
                out += args[index];
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace game
