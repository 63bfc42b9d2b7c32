#pragma once
// The menu's voice samples ("Sound\<name>.WAV") and the Dutch line each one says: the
// menu's own voice on the screens and dialogs, the help agent's greeting.

#include <span>

namespace democontent
{
struct SMenuVoice
{
    const char* m_Name;
    const char* m_Line;
    const char* m_Speaker; // the speech synthesiser's voice
};

std::span<const SMenuVoice> MenuVoices();
} // namespace democontent
