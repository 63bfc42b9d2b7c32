#pragma once
// The world renderer's current-face record: filled before each face goes to the driver,
// whose table holds its address. Its camera fields come from kyCamera_SetUpEngineInfo.

#include "Engine/kyDriver.h"
#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"

#include <cstddef>
#include <cstdint>

struct kyDriver_FaceInfo
{
    kyVec3d VecU; // the face's texture axes
    kyVec3d VecV;
    int32_t LightMinU; // the lightmap's origin in texture space
    int32_t LightMinV;
    int32_t LightWidth16; // lightmap size times 16
    int32_t LightHeight16;
    float ShiftU;
    float ShiftV;
    kyXForm3d ViewXForm; // the camera's world-to-camera transform
    kyVec3d RotatedPov;  // the camera position rotated by that transform
    float XCenter;
    float YCenter;
    float XScale;    // -Scale
    float YScale;    // -Scale
    float InvXScale; // 1 / -Scale
    float InvYScale;
    float ZScale;
    kyVec3d PlaneNormal; // the current node's plane
    float PlaneDist;
    kyVec3d CameraPlaneNormal; // that normal in camera space
    kyVec3d Pov;               // the camera position in the world
};
static_assert(sizeof(kyDriver_FaceInfo) == 176, "the face record keeps its size");
static_assert(offsetof(kyDriver_FaceInfo, ViewXForm) == 48 && offsetof(kyDriver_FaceInfo, XCenter) == 108 &&
                  offsetof(kyDriver_FaceInfo, ZScale) == 132 &&
                  offsetof(kyDriver_FaceInfo, PlaneNormal) == 136 && offsetof(kyDriver_FaceInfo, Pov) == 164,
              "the face record keeps its layout");

// The one face record of the world renderer.
kyDriver_FaceInfo* kyWorld_GetFaceInfo();
