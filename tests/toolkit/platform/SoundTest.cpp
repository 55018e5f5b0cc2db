#include "quolmes/toolkit/platform/Sound.h"

#include "support/TableRows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace {

// Runs in a folder of its own, so that relative sound names are looked up there.
class SoundTest : public testing::Test {
protected:
    SoundTest()
        : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder_.path().toStdString());
    }
    ~SoundTest() override { std::filesystem::current_path(previous_); }

    static void Write(const char* name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }

private:
    QTemporaryDir folder_;
    std::filesystem::path previous_;
};

TEST_F(SoundTest, AMissingFileIsSilentAndQuiet)
{
    testing::internal::CaptureStderr();
    EXPECT_FALSE(sndPlaySound("quolmes.wav", SND_ASYNC));
    EXPECT_FALSE(sndPlaySound("quolmes.wav", SND_SYNC)) << "a synchronous call returns too";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(SoundTest, ABrokenFilePrintsNothing)
{
    Write("quolmes.wav", "RIFF\x04\x00\x00\x00WAVE");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(sndPlaySound("quolmes.wav", SND_SYNC));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(SoundTest, AGoodFileStartsOrFailsWithoutAWord)
{
    // Half a second of silence: mono, 8 kHz, 8 bits.
    const std::uint32_t samples = 4000;
    std::string wave = "RIFF";
    const auto put32 = [&wave](std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            wave += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const auto put16 = [&wave](std::uint16_t value) {
        wave += static_cast<char>(value & 0xFF);
        wave += static_cast<char>(value >> 8);
    };
    put32(36 + samples);
    wave += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(8000);
    put16(1);
    put16(8);
    wave += "data";
    put32(samples);
    wave += std::string(samples, '\x80');
    Write("quolmes.wav", wave);

    // Without a sound device the sound fails; with one it plays. Either way nothing is printed and
    // the asynchronous call returns at once.
    testing::internal::CaptureStderr();
    sndPlaySound("quolmes.wav", SND_ASYNC);
    sndPlaySound(nullptr, SND_ASYNC);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

struct NotARegularFileCase {
    const char* name;
    void (*make)(const char* path);
};

using tablerows::PrintTo;

class SoundFileNotRegularTest : public SoundTest, public testing::WithParamInterface<NotARegularFileCase> { };

// A FIFO or a device would block the library's read, perhaps for ever; none of them is played, and
// the call says so at once.
TEST_P(SoundFileNotRegularTest, PlaysNothing)
{
    GetParam().make("quolmes.wav");
    EXPECT_FALSE(sndPlaySound("quolmes.wav", SND_ASYNC));
    EXPECT_FALSE(sndPlaySound("quolmes.wav", SND_SYNC));
}

INSTANTIATE_TEST_SUITE_P(Rows, SoundFileNotRegularTest,
    testing::Values(NotARegularFileCase{"Fifo", [](const char* path) { ASSERT_EQ(mkfifo(path, 0600), 0); }},
        NotARegularFileCase{"Device", [](const char* path) { std::filesystem::create_symlink("/dev/zero", path); }},
        NotARegularFileCase{"Folder", [](const char* path) { std::filesystem::create_directory(path); }}),
    RowName());

} // namespace
