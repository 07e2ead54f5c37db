#include "platform/crypto/Hmac.h"

#include "platform/SharedLibrary.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/opensslv.h>

#include <stdexcept>
#include <string>

namespace platform {

namespace {

/// libcrypto is opened at the first signature instead of linked: linked, its
/// relocations cost every start some 120 page faults, though only signed
/// requests use it. The headers still give the types.
struct Crypto {
    decltype(&::HMAC) hmac = nullptr;
    decltype(&::EVP_sha256) sha256 = nullptr;
    /// Why it cannot be used, naming the file; empty when it can.
    std::string error;
};

const Crypto& Library() {
    // Opened once, by whichever thread signs first; never closed.
    static const Crypto crypto = [] {
        Crypto opened;
        const std::string file = "libcrypto.so." OPENSSL_MSTR(OPENSSL_VERSION_MAJOR);
        void* handle = OpenSharedLibrary(file, opened.error);
        if (handle && FindFunction(handle, file, "HMAC", opened.hmac, opened.error))
            FindFunction(handle, file, "EVP_sha256", opened.sha256, opened.error);
        return opened;
    }();
    return crypto;
}

} // namespace

std::array<std::uint8_t, 32> HmacSha256(std::string_view key, std::string_view message) {
    const Crypto& crypto = Library();
    if (!crypto.error.empty()) throw std::runtime_error(crypto.error);
    std::array<std::uint8_t, 32> digest{};
    unsigned int length = 0;
    // An empty key still needs a valid pointer.
    static const unsigned char kEmpty = 0;
    const void* keyData = key.empty() ? static_cast<const void*>(&kEmpty) : key.data();
    const unsigned char* data =
        message.empty() ? &kEmpty : reinterpret_cast<const unsigned char*>(message.data());
    if (!crypto.hmac(crypto.sha256(), keyData, static_cast<int>(key.size()), data, message.size(), digest.data(), &length) ||
        length != digest.size())
        throw std::runtime_error("HMAC-SHA256 failed");
    return digest;
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t chunk = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) chunk |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
        text += kAlphabet[(chunk >> 18) & 63];
        text += kAlphabet[(chunk >> 12) & 63];
        text += i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=';
    }
    return text;
}

std::string HmacSha256Base64(std::string_view key, std::string_view message) {
    auto digest = HmacSha256(key, message);
    return Base64Encode(digest);
}

} // namespace platform
