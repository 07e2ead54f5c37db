// The save-file reader: any bytes on the device load without a crash, either
// as a save or as an unreadable file that is kept aside. An odd first byte
// wraps the rest in a well-formed record, so the text inside gets fuzzed too.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "core/save/SaveRuntimeData.h"
#include "fuzz/SaveFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    if (size == 0) return 0;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) bytes = game::save::EncodeSaveRecord({bytes});

    const std::string path = game::Database::SaveFilePath();
    std::error_code ec;
    std::filesystem::remove(path + ".unreadable", ec);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    engine::PlayerPrefs::DeleteAll();
    game::Database& db = fuzzing::Restart();
    db.ForceWriteSave();
    fuzzing::CheckWrittenTextIsAFixedPoint(db);
    return 0;
}
