#pragma once
// Linear table fog, whose colour is also the colour scenes clear to.

#include "Engine/kyDriver.h"
#include "glide/Glide.h"

kyDriver_Bool GLIDE_SetFog(kyDriver_Bool a_Enable, float a_Red, float a_Green, float a_Blue, float a_Start,
                           float a_End);
bool GFog_IsEnabled();
// The fog colour as a Glide colour value: blue x 65536 + green x 256 + red.
GrColor_t GFog_GetColorValue();
