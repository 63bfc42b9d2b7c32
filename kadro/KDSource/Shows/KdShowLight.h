#pragma once
// The yellow light of the teleporter and the fairy: a child light that burns while its
// show runs.

#include "Engine/kyRGBA.h"
#include "Engine/kyVec3d.h"

#include <string>

class CZephLight;

// (255, 255, 25)
extern const kyRGBA KD_SHOW_LIGHT_COLOUR;

// A new light numbered after a_Name: unlimited, radius 0 with no growth time, the show's
// colour, no shadow, disabled and in no sub level.
CZephLight* KdNewShowLight(const std::string& a_Name);

// Enabled at a_Position, growing from radius 0 over a_GrowTime ms.
void KdLightShow(CZephLight& a_Light, const kyVec3d& a_Position, int a_GrowTime);
