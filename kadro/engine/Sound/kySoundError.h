#pragma once
// Entries of the sound modules in the engine error log, by kind of failure.

// Engine source path of the sound modules, as the log shows it.
inline constexpr const char* KY_SOURCE_SOUND = "Sound";

constexpr int KY_SOUNDERROR_NOSYSTEM = 9;    // no sound system was created
constexpr int KY_SOUNDERROR_NOBUFFER = 10;   // no buffer was created
constexpr int KY_SOUNDERROR_BUFFERCALL = 11; // a buffer call failed
constexpr int KY_SOUNDERROR_BADWAVE = 12;    // the wave data is not usable
constexpr int KY_SOUNDERROR_NOMEMORY = 52;   // out of memory

void kySound_LogError(int a_Error, int a_Line);

#define KY_SOUND_ERROR(a_Error) kySound_LogError(a_Error, __LINE__)
