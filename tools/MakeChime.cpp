// Writes the start-up chime: a two-note bell, falling a fourth, as a RIFF/WAVE file of 16-bit PCM
// mono samples. Usage: make_chime OUTPUT.wav
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string_view>
#include <vector>

namespace {

// Builds the whole sound in memory as doubles, then streams it out behind a 44-byte header.
// RenderChime sums BellSample over the notes for each instant, fades the tail and scales the
// result, and WriteWave turns it into little-endian integers. Scaling has to precede writing,
// since WriteWave doesn't clip. main checks the stream once, after closing it.
constexpr int SampleRate = 44100;
constexpr double Duration = 0.9;
constexpr double Peak = 0.8;
constexpr double AttackSeconds = 0.004;
constexpr double FadeOutSeconds = 0.03;

struct Partial {
    double ratio;
    double amplitude;
};

// A bell's overtones are not harmonic; the higher ones ring shorter.
constexpr Partial BellPartials[] = {{1.0, 1.0}, {2.0, 0.45}, {2.76, 0.25}, {5.4, 0.08}};

// start and decay are in seconds, frequency in hertz; decay is the time the fundamental takes to
// fall to 1/e.
struct Note {
    double start;
    double frequency;
    double decay;
};

constexpr Note ChimeNotes[] = {{0.0, 880.0, 0.22}, {0.28, 659.25, 0.26}};

double BellSample(const Note& note, double t)
{
    if (t < note.start)
        return 0.0;
    const double local = t - note.start;
    // Ramps linearly from zero over the first 4 ms, so a note doesn't start with a click.
    const double attack = std::min(local / AttackSeconds, 1.0);
    double value = 0.0;
    for (const Partial& partial : BellPartials) {
        // Dividing the decay by the ratio shortens higher partials: at 0.22 s, the 2.0 partial
        // falls to 1/e in 0.11 s.
        const double envelope = std::exp(-local * partial.ratio / note.decay);
        value +=
            partial.amplitude * envelope * std::sin(2.0 * std::numbers::pi * note.frequency * partial.ratio * local);
    }
    return attack * value;
}

std::vector<double> RenderChime()
{
    const int count = static_cast<int>(SampleRate * Duration);
    const int fadeOut = static_cast<int>(SampleRate * FadeOutSeconds);
    std::vector<double> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        double value = 0.0;
        for (const Note& note : ChimeNotes)
            value += BellSample(note, t);
        // The tail is brought down to silence so that the sound ends without a click.
        const int left = count - 1 - i;
        // 1323 samples fade; the last has left == 0 and so is exactly zero.
        if (left < fadeOut)
            value *= static_cast<double>(left) / fadeOut;
        samples[static_cast<std::size_t>(i)] = value;
    }
    // Overlapping notes and partials can sum past 1.0, so the measured maximum sets the scale. It
    // must not be zero.
    double loudest = 0.0;
    for (double value : samples)
        loudest = std::max(loudest, std::abs(value));
    for (double& value : samples)
        value *= Peak / loudest;
    return samples;
}

void PutLittleEndian(std::ostream& out, std::uint32_t value, int bytes)
{
    // Shifting gives the low byte first on any host: 44100 (0xAC44) in two bytes becomes 44 AC.
    // bytes may be at most 4.
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void WriteWave(std::ostream& out, const std::vector<double>& samples)
{
    constexpr std::uint32_t Channels = 1;
    constexpr std::uint32_t BitsPerSample = 16;
    constexpr std::uint32_t BlockAlign = Channels * BitsPerSample / 8;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * BlockAlign);

    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    PutLittleEndian(out, 36 + dataSize, 4);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    PutLittleEndian(out, 16, 4);
    // Format 1 is uncompressed PCM.
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, Channels, 2);
    PutLittleEndian(out, SampleRate, 4);
    PutLittleEndian(out, SampleRate * BlockAlign, 4);
    PutLittleEndian(out, BlockAlign, 2);
    PutLittleEndian(out, BitsPerSample, 2);
    out.write("data", 4);
    PutLittleEndian(out, dataSize, 4);
    for (double value : samples) {
        // A peak of 0.8 gives about 26214, well within 16 bits.
        const auto sample = static_cast<std::int16_t>(std::lround(value * 32767.0));
        PutLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: make_chime OUTPUT.wav\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    WriteWave(out, RenderChime());
    // Closing flushes the buffer, so the test below also catches a late write error, as well as a
    // failed open.
    out.close();
    if (!out) {
        std::cerr << "make_chime: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
