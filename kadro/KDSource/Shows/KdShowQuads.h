#pragma once
// Small helpers of the shows' particles and quads.

#include "KdParticle.h"

#include "Engine/kyVec3d.h"
#include "World/kyUser.h"

#include <array>

// A particle's life and fade, in seconds, for its next launch.
void KdSetParticleLife(CKdParticle& a_Particle, float a_Life, float a_FadeTime);

// The corners of a_Quad about a_Centre, facing a_Camera, a_Size on each axis (the axes
// reversed when the camera is higher than the centre).
void KdFaceCamera(std::array<kyLVertex, 4>& a_Quad, const kyVec3d& a_Centre, const kyVec3d& a_Camera,
                  float a_Size);

// Every vertex of the quad in that colour and alpha.
void KdSetQuadColour(std::array<kyLVertex, 4>& a_Quad, float a_R, float a_G, float a_B, float a_A);
