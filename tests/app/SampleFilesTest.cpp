/*
 * Checks the sample quotes.txt and quolmes.wav as they lie on disk. The quotation file is tested
 * first as raw bytes, for line ends and line lengths, and then through TQuoteSource, which counts
 * it and draws every number in turn. The sound file is taken apart by hand: its chunks are walked
 * to find the format and the samples, which are then checked for length, loudness and quiet ends.
 */
#include "QuoteFixtures.h"
#include "QuoteSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The build has to define this macro as the path of the sample folder.
const std::filesystem::path SampleFolder = QUOLMES_SAMPLE_DIR;

// Binary mode keeps every CR and LF as stored. A file that cannot be opened gives an empty string,
// which the callers reject first.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SampleQuotesTest, LinesEndInCrLfAndFitTheLineLimit)
{
    const std::string bytes = ReadBytes(SampleFolder / "quotes.txt");
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(bytes.starts_with("%%\r\n"));
    EXPECT_TRUE(bytes.ends_with("%%\r\n"));
    // The reader stops at this byte, so quotations after it would never be shown.
    EXPECT_EQ(bytes.find('\x1a'), std::string::npos);

    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "CR without LF at byte " << i;
            // The length leaves out the CR, so a line of exactly 255 bytes still passes.
            EXPECT_LE(i - lineStart, 255u) << "line at byte " << lineStart;
            lineStart = i + 2;
        } else if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF without CR at byte " << i;
        }
    }
}

TEST(SampleQuotesTest, EveryQuotationCanBeDrawnWhole)
{
    FakeHost host;
    TQuoteSource source(host, SampleFolder);
    source.CountQuotes();
    EXPECT_EQ(source.Separator.str(), "%%");
    const std::int32_t quotations = source.QuoteCount - 1;
    EXPECT_GE(quotations, 40);
    EXPECT_LE(quotations, 60);

    const auto readings = ReadingsByNumber(source.QuoteCount);
    int severalLines = 0;
    int ampersands = 0;
    for (std::int32_t n = 1; n <= quotations; ++n) {
        const auto& reading = readings[static_cast<std::size_t>(n)];
        ASSERT_TRUE(reading.has_value()) << "quotation " << n;
        host.Time = *reading;
        source.QuoteText.clear();
        source.ShowRandomQuote();
        const std::string& text = host.QuoteCaptions.back();
        // A whole quotation ends in its own CR; one cut at 255 bytes would not.
        EXPECT_TRUE(text.size() > 1 && text.size() < 255 && text.ends_with('\r')) << "quotation " << n;
        const auto lines = std::ranges::count(text, '\r');
        EXPECT_LE(lines, 3) << "quotation " << n;
        severalLines += lines > 1 ? 1 : 0;
        ampersands += text.find("&&") != std::string::npos ? 1 : 0;
    }
    EXPECT_GE(severalLines, 5);
    EXPECT_GE(ampersands, 1);
    EXPECT_FALSE(source.QuoteFile.Failed());
}

// Works from the highest byte down, so the bytes 34 12 give 0x1234. A size above 4 would lose the
// upper bytes, and at() throws instead of reading past the end.
std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}

TEST(SampleChimeTest, IsAShortUnclippedPcmSound)
{
    const std::string wave = ReadBytes(SampleFolder / "quolmes.wav");
    ASSERT_GE(wave.size(), 44u);
    ASSERT_EQ(wave.substr(0, 4), "RIFF");
    ASSERT_EQ(wave.substr(8, 4), "WAVE");
    EXPECT_EQ(LittleEndian(wave, 4, 4), wave.size() - 8);

    // Zero stands for not found, as the first chunk body can start no earlier than byte 20.
    std::size_t format = 0;
    std::size_t data = 0;
    std::size_t dataSize = 0;
    for (std::size_t chunk = 12; chunk + 8 <= wave.size();) {
        const std::string id = wave.substr(chunk, 4);
        const std::size_t size = LittleEndian(wave, chunk + 4, 4);
        if (id == "fmt ")
            format = chunk + 8;
        if (id == "data") {
            data = chunk + 8;
            dataSize = size;
        }
        // RIFF pads chunks to an even length: a size of 5 advances by 8 + 5 + 1 = 14 bytes.
        chunk += 8 + size + size % 2;
    }
    ASSERT_NE(format, 0u);
    ASSERT_NE(data, 0u);
    ASSERT_LE(data + dataSize, wave.size());

    EXPECT_EQ(LittleEndian(wave, format, 2), 1u) << "PCM";
    const std::uint32_t channels = LittleEndian(wave, format + 2, 2);
    const std::uint32_t rate = LittleEndian(wave, format + 4, 4);
    const std::uint32_t blockAlign = LittleEndian(wave, format + 12, 2);
    EXPECT_EQ(LittleEndian(wave, format + 14, 2), 16u);
    EXPECT_EQ(blockAlign, channels * 2);
    EXPECT_EQ(LittleEndian(wave, format + 8, 4), rate * blockAlign);

    // At 11025 Hz, mono, a second takes 22050 bytes, so the lower bound would be 6615 bytes.
    const double seconds = static_cast<double>(dataSize) / (rate * blockAlign);
    EXPECT_GT(seconds, 0.3);
    EXPECT_LT(seconds, 1.0);

    int peak = 0;
    for (std::size_t at = data; at + 1 < data + dataSize; at += 2)
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(LittleEndian(wave, at, 2)))));
    // Widening to int before abs turns -32768 into 32768, so full scale fails on both sides.
    EXPECT_LT(peak, 32767);
    EXPECT_GT(peak, 8000) << "audible";
    // Starting and ending at silence keeps the speaker from clicking.
    EXPECT_LT(std::abs(static_cast<std::int16_t>(LittleEndian(wave, data, 2))), 500);
    // The last sample starts two bytes before the end of the data.
    EXPECT_LT(std::abs(static_cast<std::int16_t>(LittleEndian(wave, data + dataSize - 2, 2))), 500);
}

} // namespace
