#pragma once
// Stand-in sound effects generated in code, each chosen by the file name the game gives
// it, so that a player can tell by ear what made a sound.

#include <string>
#include <vector>

namespace democontent
{
// The sample rate of the stand-ins (mono, 16-bit).
constexpr unsigned DEMO_SOUND_RATE = 22050;
// The wave file for the sound a_Name (any case): silent for "empty.wav", a soft blip for
// names it does not know; the same bytes on every call.
std::vector<unsigned char> DemoSound(const std::string& a_Name);
} // namespace democontent
