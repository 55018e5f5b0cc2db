#include "support/TableRows.h"
#include "quolmes/toolkit/base/ByteArray_p.h"

#include <gtest/gtest.h>

#include <string>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

struct BytesCase {
    const char* name;
    std::string bytes;
};

class ByteArrayTest : public testing::TestWithParam<BytesCase> { };

TEST_P(ByteArrayTest, PassesEveryByteBothWays)
{
    const std::string& bytes = GetParam().bytes;
    const QByteArray array = ToByteArray(bytes);
    ASSERT_EQ(array.size(), static_cast<qsizetype>(bytes.size()));
    EXPECT_EQ(std::string(array.constData(), static_cast<std::size_t>(array.size())), bytes);
    EXPECT_EQ(ByteView(array), bytes);
}

INSTANTIATE_TEST_SUITE_P(Rows, ByteArrayTest,
    testing::Values(BytesCase{"Empty", ""}, BytesCase{"Ascii", "Caption"},
        BytesCase{"ZeroBytesInside", std::string("a\0b\0", 4)},
        BytesCase{"Windows1252AndUtf8", "\x93quoted\x94 \xC3\xA9"},
        BytesCase{"AllBytes",
            [] {
                std::string all;
                for (int byte = 0; byte < 256; ++byte)
                    all += static_cast<char>(byte);
                return all;
            }()}),
    RowName());

} // namespace
