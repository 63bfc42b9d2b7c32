#pragma once
// The camera record, for the camera and frustum modules and their tests.

#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"

struct kyCamera
{
    float Fov; // visible extent at depth 1 across the larger screen dimension
    float Width, Height;
    float Left, Right, Top, Bottom; // the inclusive rectangle
    float XScale, YScale, Scale;
    float XCenter, YCenter;
    kyXForm3d ViewXForm;  // world to camera
    kyXForm3d WorldXForm; // camera to world
    kyVec3d Pov;
    float XAngleSin, XAngleCos, YAngleSin, YAngleCos; // side-plane angles
    float ZScale;
    int FarClipEnable;
    float FarClipDist;
};
