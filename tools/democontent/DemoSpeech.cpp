#include "DemoSpeech.h"

#include "DemoPrograms.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace democontent
{
namespace
{
constexpr const char* SYNTHESISER = "espeak-ng";
constexpr const char* WORDS_PER_MINUTE = "150";

// A wave file's bytes when they start as one ("RIFF", "WAVE") and hold more than a header.
std::optional<std::vector<unsigned char>> WaveFile(const std::filesystem::path& a_Path)
{
    std::ifstream file(a_Path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    constexpr size_t HEADER = 44;
    if (bytes.size() <= HEADER || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
        return std::nullopt;
    return bytes;
}
} // namespace

std::vector<std::optional<std::vector<unsigned char>>> SpeakDutch(const std::vector<SLine>& a_Lines)
{
    std::vector<std::optional<std::vector<unsigned char>>> waves(a_Lines.size());
    std::string folder = (std::filesystem::temp_directory_path() / "democontent-speech-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr)
        return waves;
    std::vector<pid_t> speakers;
    for (size_t index = 0; index < a_Lines.size(); ++index)
        speakers.push_back(StartProgram(SYNTHESISER, {"-v", a_Lines[index].m_Voice, "-s", WORDS_PER_MINUTE,
                                                      "-w", folder + "/" + std::to_string(index) + ".wav",
                                                      a_Lines[index].m_Text}));
    for (size_t index = 0; index < a_Lines.size(); ++index)
        if (WaitForProgram(speakers[index]))
            waves[index] = WaveFile(std::filesystem::path(folder) / (std::to_string(index) + ".wav"));
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return waves;
}
} // namespace democontent
