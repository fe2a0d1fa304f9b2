/*
 * Checks Base64 in both directions: known pairs, every byte value, and malformed text, which must
 * be refused.
 */
#include "progression/Base64.h"

#include <gtest/gtest.h>

namespace stin {
namespace {

TEST(Base64, encodes_the_standard_examples_with_padding) {
    // One byte left over gives two padding signs, two give one, and three give none. The last pair
    // reaches the two signs of the alphabet that are not letters or digits.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"f", "Zg=="},        {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="},
    };
    for (auto [bytes, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Base64::encode(bytes), text);
        EXPECT_EQ(Base64::decode(text), bytes);
    }
}

TEST(Base64, every_byte_value_survives_a_round_trip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // Lengths 256, 255 and 254 leave 1, 0 and 2 bytes over after groups of three, so each kind of
    // padding is met.
    for (std::size_t cut = 0; cut < 3; ++cut) EXPECT_EQ(Base64::decode(Base64::encode(all.substr(cut))), all.substr(cut));
}

TEST(Base64, rejects_text_that_is_not_base64) {
    // Wrong lengths, misplaced padding, foreign characters, a space and the URL variant of the
    // alphabet.
    for (const char* text : {"Zg=", "Zg", "Zg=a", "Z===", "====", "=Zg=", "Zm9v!A==", "Zm9v Yg==", "Zm-_"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Base64::decode(text));
    }
}

}  // namespace
}  // namespace stin
