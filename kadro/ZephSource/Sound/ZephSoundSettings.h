#pragma once
// The sound settings that are read at the moment they are needed: the 3D distances,
// the game's sound folders, and the run's choice of the low-quality sound files.

#include <string>

inline constexpr const char* ZEPH_COMPUTER_INI_FILE_NAME = ".\\Settings\\Computer.ini";

struct SZephSoundDistances
{
    float MinDistanceMeters; // full volume up to here
    float MaxDistanceFactor; // silent beyond this multiple of the minimum distance
};

// Section "3DSound" of ".\Settings\Computer.ini".
SZephSoundDistances ZephReadSoundDistances();
// A sub level's section of ".\Settings\GAME.INI", with a_Defaults where a key is missing
// (the key is then written with it).
SZephSoundDistances ZephReadSoundDistances(const std::string& a_Section,
                                           const SZephSoundDistances& a_Defaults);

// Folders/SoundsFolder and Folders/SoundsLowFolder of the default settings file.
std::string ZephGetSoundsFolder();
std::string ZephGetSoundsLowFolder();

// Low quality when asked for, when the machine has less memory than the threshold, when
// the effects are below full or for a minimal installation; the application has the
// last word. Decided on the first call of the run.
bool ZephGetUseLowQualitySound();
// Tests: the next call decides again.
void ZephResetLowQualitySoundForTests();
