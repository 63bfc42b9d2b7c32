#pragma once
// Dutch lines spoken by the system's speech synthesiser ("espeak-ng", installed by the
// build's package list) into 16-bit mono waves at its rate (22050 Hz), the silence at
// their ends cut short, so that a voice the menu waits for ends with its words.

#include <optional>
#include <string>
#include <vector>

namespace democontent
{
struct SLine
{
    std::string m_Text;
    std::string m_Voice; // the synthesiser's Dutch voice and variant, "nl+m3"
};

// Speaks all lines at once; each answer is the wave file's bytes, or none when that line
// could not be spoken (no synthesiser, or it failed).
std::vector<std::optional<std::vector<unsigned char>>> SpeakDutch(const std::vector<SLine>& a_Lines);
} // namespace democontent
