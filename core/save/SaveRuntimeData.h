#pragma once
// The record kept in the save file: the one text field `jsonValue` (the JSON
// text of the saved keys) in a small fixed layout of our own:
//
//   offset  size  content
//   0       8     magic "STCLSAVE"
//   8       4     format version, little-endian (1)
//   12      4     byte length N of jsonValue, little-endian
//   16      4     CRC-32 of jsonValue, little-endian
//   20      N     jsonValue, UTF-8
//   20+N    8     end mark "SAVE_END"
//
// Reading accepts exactly this and nothing else: a wrong magic, version,
// length, checksum or end mark, a short or over-long file, all make the file
// unreadable, so a damaged file is never half-read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/save/SaveText.h"

namespace game {

struct SaveRuntimeData {
    /// The JSON text of the saved keys.
    std::string jsonValue;
};

namespace save {

/// Bytes the layout adds around jsonValue.
inline constexpr std::size_t kSaveRecordOverhead = 28;
inline constexpr std::uint32_t kSaveFormatVersion = 1;

/// The file bytes holding the record.
std::string EncodeSaveRecord(const SaveRuntimeData& record);
/// The record held by the bytes, or none with `error` saying what is wrong.
std::optional<SaveRuntimeData> DecodeSaveRecord(std::string_view bytes, std::string& error);

/// The format version a file of bytes declares when it starts with the save record's
/// mark (whether or not the rest is sound); none for anything else.
std::optional<std::uint32_t> SaveRecordVersion(std::string_view bytes);

/// CRC-32 (the common reflected polynomial 0xEDB88320) of the bytes.
std::uint32_t Crc32(std::string_view bytes);

} // namespace save
} // namespace game
