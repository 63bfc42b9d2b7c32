#pragma once
// The hero camera's numbers: the view presets, the catch-up speeds, turning an angle
// part of the way toward another, the elevation between two points and the catch-up
// move of a frame.

#include "Engine/kyVec3d.h"

// One row of a view preset: multiples of the player's height and the pitch.
struct SKdViewRow
{
    float HeightFactor;
    float DistanceFactor;
    float PitchDegrees;
};

struct SKdViewPreset
{
    SKdViewRow Moving;
    SKdViewRow Backwards;
    SKdViewRow Standing;
};

constexpr int KD_NR_VIEW_PRESETS = 3;
// Presets 0 to 2; any other index gives preset 0.
const SKdViewPreset& KdGetViewPreset(int a_Index);

// Units per second at a distance, from the table indexed by the whole part of
// (distance - 50), clamped to 150 .. 470; 150 up to 50 units.
float KdGetCatchUpSpeed(float a_Distance);
// Entry a_Index (0 .. 99) of the catch-up table, unclamped.
float KdGetCatchUpTableSpeed(int a_Index);

// The angle reached by turning from a_From toward a_To about the axis (radians) by the
// fraction a_Speed x a_Elapsed ms x 0.001 of the way (all of it when under 0.001 radians
// remain), the shorter way round; in (-pi, pi].
float KdTurnAngle(const kyVec3d& a_Axis, float a_From, float a_To, float a_Speed, int a_Elapsed);

// The angle above the horizontal of the line from a_From to a_To; 0 when they coincide.
float KdGetElevationAngle(const kyVec3d& a_From, const kyVec3d& a_To);

// Where the camera goes this frame: from a_Expected (where it would be had it moved with
// the player) toward a_Wanted at the fixed 150 units per second or, with a_TableSpeed,
// at the catch-up speed of the distance. Taken exactly when under 5 units away or when
// the step would reach it.
kyVec3d KdMoveTowards(const kyVec3d& a_Expected, const kyVec3d& a_Wanted, int a_Elapsed, bool a_TableSpeed);
