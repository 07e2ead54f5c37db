/*
 * Packs the save text into a framed byte record and unpacks it again. Encoding writes the header,
 * text and end mark in a fixed order, and decoding checks them from cheapest to dearest, stopping
 * at the first mismatch with a message in `error`. Both sides share the little-endian helpers and
 * the checksum, so a change to the layout has to be made in both.
 */
#include "core/save/SaveRuntimeData.h"

#include <array>
#include <cstring>

namespace game::save {
namespace {

constexpr std::string_view kMagic = "STCLSAVE";
constexpr std::string_view kEndMark = "SAVE_END";
// Mark 8, then version, length and checksum at 4 each; with the 8 bytes of the end mark this makes
// the 28 of kSaveRecordOverhead.
constexpr std::size_t kHeaderBytes = 20;

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Does no bounds check: the caller makes sure that at + 4 bytes exist.
std::uint32_t GetU32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended over the
    // higher bytes.
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

// Eight tables, so the checksum takes eight bytes a step (a large save is
// checked at every load and save).
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

CrcTables MakeCrcTables() {
    CrcTables t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][n] = c;
    }
    // t[k][n] is the effect of byte n with k zero bytes after it, derived from the table before,
    // so t[0] must be complete first.
    for (std::uint32_t n = 0; n < 256; ++n)
        for (int k = 1; k < 8; ++k)
            t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
    return t;
}

} // namespace

std::uint32_t Crc32(std::string_view bytes) {
    static const CrcTables t = MakeCrcTables();
    std::uint32_t c = 0xFFFFFFFFu;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    for (; n >= 8; n -= 8, p += 8) {
        // The running checksum is folded into the first four bytes. p[0] has seven bytes after it
        // in this step and so uses t[7], down to p[7] with t[0].
        const std::uint32_t lo = c ^ (std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                      std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
        c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^ t[3][p[4]] ^
            t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    // The up to seven bytes left over: 20 bytes take two steps of eight and four of one.
    for (; n > 0; --n, ++p)
        c = t[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string EncodeSaveRecord(const SaveRuntimeData& record) {
    const std::string& text = record.jsonValue;
    std::string out;
    out.reserve(text.size() + kSaveRecordOverhead);
    out.append(kMagic);
    PutU32(out, kSaveFormatVersion);
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    PutU32(out, Crc32(text));
    out.append(text);
    out.append(kEndMark);
    return out;
}

std::optional<std::uint32_t> SaveRecordVersion(std::string_view bytes) {
    if (bytes.size() < kHeaderBytes || bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    return GetU32(bytes, 8);
}

std::optional<SaveRuntimeData> DecodeSaveRecord(std::string_view bytes, std::string& error) {
    // Must come first: it keeps the header reads in bounds and the size subtraction below from
    // wrapping.
    if (bytes.size() < kSaveRecordOverhead) {
        error = "the file is too short (" + std::to_string(bytes.size()) + " bytes) to hold a save record";
        return std::nullopt;
    }
    if (bytes.substr(0, kMagic.size()) != kMagic) {
        error = "the file does not start with the save record mark";
        return std::nullopt;
    }
    std::uint32_t version = GetU32(bytes, 8);
    if (version != kSaveFormatVersion) {
        error = "the save record has format version " + std::to_string(version) + ", expected " +
                std::to_string(kSaveFormatVersion);
        return std::nullopt;
    }
    std::size_t length = GetU32(bytes, 12);
    // The length must account for the file exactly: a file of 128 bytes has to declare 100.
    if (length > kMaxSaveTextBytes || length != bytes.size() - kSaveRecordOverhead) {
        error = "the save record declares " + std::to_string(length) + " bytes of text but the file holds " +
                std::to_string(bytes.size() - kSaveRecordOverhead);
        return std::nullopt;
    }
    std::string_view text = bytes.substr(kHeaderBytes, length);
    if (bytes.substr(kHeaderBytes + length) != kEndMark) {
        error = "the save record has no end mark";
        return std::nullopt;
    }
    if (Crc32(text) != GetU32(bytes, 16)) {
        error = "the save record's checksum does not match its text";
        return std::nullopt;
    }
    return SaveRuntimeData{std::string(text)};
}

} // namespace game::save
