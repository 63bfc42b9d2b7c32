#pragma once
// The transform of an actor file's model standing upright at a position and facing a
// horizontal direction, turned into the model axes that the actor files use.

#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"

// Faces the horizontal part of a_Forward; +X when that part is zero.
kyXForm3d ZephUprightBodyXForm(const kyVec3d& a_Forward, const kyVec3d& a_Position);
