/*
 * Turns lines of text into trimmed wave files by running one synthesiser process per line.
 * SpeakDutch starts all the processes before it waits for the first, and each is told to write a
 * wave named by its line's index into a fresh temporary folder. SpokenWave then walks the chunks
 * of each file, finds the first and last loud samples and hands what lies between, with a short
 * margin, to sounds::PcmWave. A line that fails leaves its own entry empty, so answers and lines
 * share their indices.
 */
#include "DemoSpeech.h"

#include "DemoPrograms.h"

#include "WaveWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace democontent
{
namespace
{
constexpr const char* SYNTHESISER = "espeak-ng";
constexpr const char* WORDS_PER_MINUTE = "165";

// Samples below this level at the ends are the synthesiser's silence.
constexpr int SILENCE = 200;
// What is kept of that silence before the first sound and after the last, in samples.
constexpr size_t LEAD_IN = 220, LEAD_OUT = 1100;

// Reads a little-endian number from its highest byte down: 0x22 0x56 gives 0x5622, 22050. The
// caller keeps a_At + a_Size within a_Bytes; more than four bytes would not fit the result.
uint32_t Number(const std::vector<unsigned char>& a_Bytes, size_t a_At, int a_Size)
{
    uint32_t value = 0;
    for (int n = a_Size - 1; n >= 0; --n)
        value = value << 8 | a_Bytes[a_At + size_t(n)];
    return value;
}

// The synthesiser's wave file, 16-bit mono PCM, written anew without the silence at its
// ends; none when the file is no such wave or holds no sound.
std::optional<std::vector<unsigned char>> SpokenWave(const std::filesystem::path& a_Path)
{
    std::ifstream file(a_Path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
        return std::nullopt;
    uint32_t rate = 0;
    // Set by the "fmt " chunk; a "data" chunk met before it is passed over, as its samples could
    // not be interpreted.
    bool pcm16Mono = false;
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        const std::string id(bytes.begin() + long(at), bytes.begin() + long(at) + 4);
        // A chunk may claim more bytes than the file has left; the cut keeps every later read
        // inside the buffer.
        const size_t size = std::min<size_t>(Number(bytes, at + 4, 4), bytes.size() - at - 8);
        const size_t data = at + 8;
        if (id == "fmt " && size >= 16)
        {
            pcm16Mono = Number(bytes, data, 2) == 1 && Number(bytes, data + 2, 2) == 1 &&
                        Number(bytes, data + 14, 2) == 16;
            rate = Number(bytes, data + 4, 4);
        }
        else if (id == "data" && pcm16Mono && rate > 0)
        {
            const size_t count = size / 2;
            // The cast restores the sign (0xFF38 is -200, not loud), and widening to int lets abs
            // take -32768.
            const auto loud = [&](size_t a_Sample)
            { return std::abs(int(int16_t(Number(bytes, data + 2 * a_Sample, 2)))) > SILENCE; };
            size_t first = 0, last = count;
            while (first < count && !loud(first))
                ++first;
            while (last > first && !loud(last - 1))
                --last;
            if (first == last)
                return std::nullopt;
            // The min keeps the unsigned index from wrapping: a first of 100 becomes 0, one of
            // 5000 becomes 4780.
            first -= std::min(first, LEAD_IN);
            last = std::min(count, last + LEAD_OUT);
            return sounds::PcmWave(
                1, rate, 16,
                sounds::Bytes(bytes.begin() + long(data + 2 * first), bytes.begin() + long(data + 2 * last)));
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte.
        at = data + size + size % 2;
    }
    return std::nullopt;
}
} // namespace

std::vector<std::optional<std::vector<unsigned char>>> SpeakDutch(const std::vector<SLine>& a_Lines)
{
    std::vector<std::optional<std::vector<unsigned char>>> waves(a_Lines.size());
    std::string folder = (std::filesystem::temp_directory_path() / "democontent-speech-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so folder is right from here on.
    if (::mkdtemp(folder.data()) == nullptr)
        return waves;
    std::vector<pid_t> speakers;
    for (size_t index = 0; index < a_Lines.size(); ++index)
        speakers.push_back(StartProgram(SYNTHESISER, {"-v", a_Lines[index].m_Voice, "-s", WORDS_PER_MINUTE,
                                                      "-w", folder + "/" + std::to_string(index) + ".wav",
                                                      a_Lines[index].m_Text}));
    // A wave is read only after its process has ended, and all are waited for before the folder
    // goes.
    for (size_t index = 0; index < a_Lines.size(); ++index)
        if (WaitForProgram(speakers[index]))
            waves[index] = SpokenWave(std::filesystem::path(folder) / (std::to_string(index) + ".wav"));
    // With an error code, a folder that cannot be removed does not throw away the waves.
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return waves;
}
} // namespace democontent
