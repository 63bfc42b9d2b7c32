#pragma once
// Screenshots: the top-left 640 x 480 pixels of the front buffer as a 24-bit
// bottom-up Windows BMP.

#include "Engine/kyDriver.h"

constexpr int GSCREENSHOT_WIDTH = 640;
constexpr int GSCREENSHOT_HEIGHT = 480;

// Writes a new file beside a_FileName and renames it over it. False with error 7
// when the frame cannot be read or the file cannot be written.
kyDriver_Bool GLIDE_ScreenShot(const char* a_FileName);
