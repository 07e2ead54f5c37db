/*
 * Checks HmacSha256Base64 and Base64Encode against fixed expected strings, covering short, long
 * and empty keys and every padding length.
 */
#include "platform/crypto/Hmac.h"

#include <gtest/gtest.h>

namespace {

// A view over the characters, not a copy: `text` must outlive the span.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(Hmac, KnownVectorsInBase64) {
    struct Case {
        std::string key;
        std::string message;
        const char* expected;
    };
    for (const Case& c : {
             Case{std::string(20, '\x0b'), "Hi There", "sDRMYdjbOFNcqK/OrwvxK4gdwgDJgz2nJuk3bC4yz/c="},
             Case{"Jefe", "what do ya want for nothing?", "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM="},
             // A key longer than the hash's block is hashed first.
             Case{std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
                  "YOQxWR7gtn8Niiaqy/W3f44LxiE3KMUUBUYEDw7jf1Q="},
             Case{"secret", "[{\"a\":1}]", "gHzn+YqHg05x5lpC7CV9oQSCaoXtquDCdpUUWK8u54e="},
         }) {
        std::string signature = platform::HmacSha256Base64(c.key, c.message);
        EXPECT_EQ(signature, c.expected) << c.message;
        // A SHA-256 digest has 32 bytes, and Base64 writes 4 characters for each 3 bytes begun: 11
        // groups, so 44 characters, the last one "=".
        EXPECT_EQ(signature.size(), 44u);
    }
    EXPECT_EQ(platform::HmacSha256Base64("", "").size(), 44u);
}

TEST(Base64, PaddingByLength) {
    // The last pair has bytes above 0x7f, which must be read as unsigned: ff fe gives the six-bit
    // groups 63, 63 and 56, so "//4=".
    for (auto [text, expected] : {std::pair{"", ""}, std::pair{"f", "Zg=="}, std::pair{"fo", "Zm8="},
                                  std::pair{"foo", "Zm9v"}, std::pair{"foob", "Zm9vYg=="}, std::pair{"fooba", "Zm9vYmE="},
                                  std::pair{"foobar", "Zm9vYmFy"}, std::pair{"\xff\xfe", "//4="}}) {
        EXPECT_EQ(platform::Base64Encode(AsBytes(text)), expected) << text;
    }
}

} // namespace
