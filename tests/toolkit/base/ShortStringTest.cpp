#include "quolmes/toolkit/base/ShortString.h"

#include <gtest/gtest.h>

#include <string>

using namespace quolmes;

TEST(ShortStringTest, AssignmentKeepsTheFirst255Bytes)
{
    const std::string longText = std::string(255, 'a') + "overflow";
    ShortString text = longText;
    EXPECT_EQ(text.size(), 255u);
    EXPECT_EQ(text.str(), std::string(255, 'a'));

    text = std::string_view("short");
    EXPECT_EQ(text.str(), "short");
}

TEST(ShortStringTest, ConcatenationStopsAt255Bytes)
{
    ShortString text = std::string(250, 'x');
    text += "123456789";
    EXPECT_EQ(text.str(), std::string(250, 'x') + "12345");
    text += '!';
    EXPECT_EQ(text.size(), 255u);
    EXPECT_EQ(text.str().back(), '5');

    const ShortString joined = ShortString(std::string(200, 'y')) + std::string(100, 'z');
    EXPECT_EQ(joined.str(), std::string(200, 'y') + std::string(55, 'z'));
}

TEST(ShortStringTest, ComparesWholeBytesIncludingEmbeddedZeros)
{
    const std::string withZero("a\0b", 3);
    EXPECT_EQ(ShortString(withZero).size(), 3u);
    EXPECT_FALSE(ShortString(withZero) == ShortString("a"));
    // Two over-long values that agree in their first 255 bytes are equal once stored.
    EXPECT_EQ(ShortString(std::string(300, 'q') + "1"), ShortString(std::string(300, 'q') + "2"));
}
