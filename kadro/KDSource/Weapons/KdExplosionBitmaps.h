#pragma once
// The fireball frames of the hero's shot explosions: five families of eight 3D bitmap
// file names with their alpha twins, in the bitmaps folder. The standard and super
// families and the electric wave are the framework's; this module adds the generic,
// yellow and red ones, which share one set of alpha bitmaps.

#include "ZephFileSystem.h"

struct SKdExplosionFrames
{
    CZeph3DBitmapFileName* const* m_Frames;
    CZephAlphaBitmapFileName* const* m_Alphas;
};

// The family of an explosion kind; every value other than 1 to 4 gives the standard one.
SKdExplosionFrames KdGetExplosionFrames(int a_Kind);
