#pragma once
// HMAC-SHA256 (RFC 2104) and standard Base64, for signing request bodies.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

/// The 32-byte HMAC-SHA256 of message under key. Throws std::runtime_error when hashing fails
/// or libcrypto (opened at the first call) cannot be loaded.
std::array<std::uint8_t, 32> HmacSha256(std::string_view key, std::string_view message);
/// Standard Base64 with padding.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
/// Base64 of the HMAC-SHA256 (44 characters): the signature form of request headers.
std::string HmacSha256Base64(std::string_view key, std::string_view message);

} // namespace platform
