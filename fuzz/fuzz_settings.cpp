// settings.json and --set flags from arbitrary text: a file is taken or refused
// with a message naming the key, cut short however long the key, and a taken
// file's values read back as their kinds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Settings.h"

namespace {

// A message names the file and the key, each cut short; the rest is ours.
constexpr size_t kMaxMessageBytes = 1000;

void Check(bool ok, const std::string& error) {
    if (!ok && (error.empty() || error.size() > kMaxMessageBytes)) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::Settings settings;
    std::string error;
    const bool ok = settings.LoadText(text, "settings.json", error);
    Check(ok, error);
    if (ok) {
        for (const platform::SettingSpec& spec : platform::Settings::Known()) {
            // What was taken passed its kind's check: it reads back, and a re-set takes it.
            const std::string value = settings.Get(spec.key);
            platform::Settings again;
            std::string refused;
            if (!again.Set(spec.key, value, refused)) __builtin_trap();
            settings.GetBool(spec.key);
            settings.GetInt(spec.key);
            settings.GetNumber(spec.key);
        }
        settings.Dump();
    }

    // The same bytes as a command line, a word a line.
    std::vector<std::string> args;
    size_t start = 0;
    while (start <= text.size() && args.size() < 64) {
        const size_t end = std::min(text.find('\n', start), text.size());
        args.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    platform::SetFlags flags = platform::Settings::ParseSetFlags(args);
    if (!flags.error.empty()) {
        Check(false, flags.error);
    } else {
        std::string applyError;
        Check(settings.Apply(flags, applyError), applyError);
    }
    return 0;
}
