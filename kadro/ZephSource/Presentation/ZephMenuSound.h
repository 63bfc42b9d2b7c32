#pragma once
// The sounds of the in-game menu and the communicator's panel, by type: 0 and 4 are
// silent, 1 opens a menu or the panel ("OpenenRequestor.wav"), 2 closes one
// ("SluitenRequestor.wav"), 3 is a step ("Trin.wav").

constexpr int ZEPH_MENU_SOUND_NONE = 0;
constexpr int ZEPH_MENU_SOUND_OPEN = 1;
constexpr int ZEPH_MENU_SOUND_CLOSE = 2;
constexpr int ZEPH_MENU_SOUND_STEP = 3;
constexpr int ZEPH_MENU_SOUND_MOVE = 4;

// Plays the sound once at twice its volume through the engine wrapper's sound system;
// a type outside 0 to 4 fails "No such menu sound type '%i'.".
void ZephPlayMenuSound(int a_SoundType);
