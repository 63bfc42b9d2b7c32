#pragma once
// The combine unit's general form, and the recognition of its common settings.

#include "glide/Pipeline.h"

namespace glide
{

// The form of a setting; a_Alpha tells an alpha combine, whose "local" factor is the
// local alpha.
CombineForm ClassifyCombine(const CombineSetting& a_Setting, bool a_Alpha);

// One channel through the general combine: a_Local and a_Other are the channel's
// inputs, the rest the factors' sources; all 0..255. Returns 0..255.
int CombineChannel(const CombineSetting& a_Setting, int a_Local, int a_Other, int a_LocalAlpha,
                   int a_OtherAlpha, int a_TextureAlpha, int a_LodFraction);

} // namespace glide
