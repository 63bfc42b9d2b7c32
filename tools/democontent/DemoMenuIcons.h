#pragma once
// The menu's pictures of what it offers, in the demo's style: each a slate panel in the
// gold frame with what it names drawn on it: the title tile, the input devices, the display
// qualities, the difficulties and the levels.

#include "DemoPictureStyle.h"

namespace democontent
{
enum class EDevice
{
    Keyboard,
    Joystick,
    Gamepad
};

// The game's name in gold over its subtitle.
SCanvas TitleTile(int a_Width, int a_Height);
// The device drawn in dark grey and gold.
SCanvas DevicePicture(EDevice a_Device, int a_Width, int a_Height);
// A view into the first room, coarser the plainer the quality (0 plain to 2 fine).
SCanvas DisplayPicture(int a_Quality, int a_Width, int a_Height);
// One, two or three dimmed skulls for the difficulty 0, 1 or 2, its name written over them.
SCanvas DifficultyPicture(int a_Difficulty, int a_Width, int a_Height);
// A view into sub level a_SubLevel's room, darkened behind the level's name; the current
// level's view has a gold rim and no name; sub level 0 is one not open yet: a padlock.
SCanvas LevelPicture(int a_SubLevel, bool a_Current, int a_Width, int a_Height);
} // namespace democontent
