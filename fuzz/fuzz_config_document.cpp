// Feeds arbitrary text to the reading of configuration documents: any input
// must give an asset or faults, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    game::DataFaults faults(game::DataFaults::Mode::Collect);
    game::GameConfig::Parse(text, "fuzz", faults);
    game::ParseConfigAsset<game::PrefabConfig>(text, "fuzz", faults);
    game::ParseConfigAsset<game::IAPConfig>(text, "fuzz", faults);
    return 0;
}
