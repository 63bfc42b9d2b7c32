#pragma once
// Volume, pan and frequency of a sound at a point in the world, heard from a camera.

#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"

struct kyWorld;

struct kySound3DConfig
{
    float Volume;    // 0 to 1
    float Pan;       // -0.1 to 0.1, positive to the camera's right
    float Frequency; // a factor of the sound's own rate
};

// The factor that turns a sound's minimum distance into its maximum audible
// distance; 10 at start.
void kySound3D_SetMaxDistanceFactor(float a_Factor);
float kySound3D_GetMaxDistanceFactor();

// 1 up to the minimum distance, 0 beyond the maximum, and between them falling
// with the logarithm of the distance: 1 - ln(d / min) / ln(factor).
float kySound3D_Attenuation(float a_Distance, float a_MinDistance, float a_MaxDistance);

// The values for a sound at a_Position heard from a_Camera (camera to world), once
// the world has said whether the camera's leaf can see the sound's leaf and
// whether the line between them hits a wall (a wall counts as half the distance
// again). a_S is the speed term of the frequency (every caller passes 0).
void kySound3D_ComputeHeard(const kyXForm3d* a_Camera, const kyVec3d* a_Position, float a_MinDistance,
                            float a_S, bool a_LeafVisible, bool a_RayBlocked, kySound3DConfig* a_Config);

// The values for a sound at a_Position in a_World heard from a_Camera (camera to world):
// silent when the camera's leaf cannot see the sound's, farther when a wall stands
// between them. Nothing is written when either point lies in no leaf of the world.
void kySound3D_ComputeConfig(kyWorld* a_World, const kyXForm3d* a_Camera, const kyVec3d* a_Position,
                             float a_MinDistance, float a_S, float* a_Volume, float* a_Pan,
                             float* a_Frequency);

// For tests: the factor back to 10.
void kySound3D_Reset();
