#pragma once
// Placing the hero's body: the transform of an actor file's model that stands upright at
// a position and faces along the horizontal part of a view transform's forward.

#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"

// Upright, facing the horizontal forward of a_View (+X when a_View looks straight up or
// down), at a_Position, turned into the model axes of the actor files.
kyXForm3d KdXFormFromForward(const kyXForm3d& a_View, const kyVec3d& a_Position);
