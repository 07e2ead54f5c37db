// Feeds arbitrary text to the localisation split and to the formatting of
// localised texts: entries must rebuild the input, formatting must not crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/data/CsvReader.h"
#include "engine/util/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto entries = game::CSVReader::ReadPreprocessedArray(text);
    std::string joined;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i) joined += "\n\x1e";
        joined += entries[i];
    }
    if (joined != text) __builtin_trap();
    for (const auto& entry : entries)
        engine::Format(entry, 5, "dino_c_0", 2.5f);
    return 0;
}
