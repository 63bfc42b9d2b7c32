#pragma once
// Transforms built from points.

#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"

// A transform placed at a_Source whose Z axis points from a_Target to a_Source, with Y up
// as far as that allows. Coinciding points give a Z axis straight down.
void WexLookAtXForm(const kyVec3d& a_Source, const kyVec3d& a_Target, kyXForm3d& a_Out);
