#pragma once
// Section "Player": the hero tuning values in the game settings file and the hero's
// numbers in the player file. CKdPlayerSectionReader reads one file's section through
// short-lived settings, each of which writes a missing key back with its default.

#include <cfloat>
#include <string>
#include <utility>

inline constexpr const char* KD_PLAYER_SECTION = "Player";
// The range of every health value read from a settings file.
inline constexpr float KD_MIN_HEALTH = 0.0f;
inline constexpr float KD_MAX_HEALTH = FLT_MAX;

class CKdPlayerSectionReader
{
public:
    explicit CKdPlayerSectionReader(std::string a_IniFileName) : m_IniFileName(std::move(a_IniFileName)) {}

    // The setting's own conversion: a text that is no number reads as 0.
    int ReadInt(const char* a_Key, int a_Default) const;
    // A text that is no number keeps the default, a value outside KD_MIN_HEALTH ..
    // KD_MAX_HEALTH is clamped into it; both are reported as data errors.
    float ReadHealth(const char* a_Key, float a_Default) const;

private:
    std::string m_IniFileName;
};
