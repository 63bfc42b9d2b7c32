/*
 * Sets particle lives and the corners and colours of four-cornered quads.
 */
#include "KdShowQuads.h"

void KdSetParticleLife(CKdParticle& a_Particle, float a_Life, float a_FadeTime)
{
    a_Particle.m_Life = a_Life;
    // Whole milliseconds, kept as a float: a life of 0.0625 s is 62.5 ms and becomes 62.
    a_Particle.m_LifeMs = static_cast<float>(static_cast<int>(a_Life * 1000.0f));
    a_Particle.m_FadeTime = a_FadeTime;
}

void KdFaceCamera(std::array<kyLVertex, 4>& a_Quad, const kyVec3d& a_Centre, const kyVec3d& a_Camera,
                  float a_Size)
{
    kyVec3d view;
    kyVec3d_Subtract(&a_Camera, &a_Centre, &view);
    kyVec3d a;
    kyVec3d b;
    KdGetPlaneAxes(view, a, b);
    // Reversing both axes turns the quad half a circle in its own plane, so it still faces the
    // camera.
    const float size = a_Camera.Y > a_Centre.Y ? -a_Size : a_Size;
    KdPlaceQuad(a_Quad, a_Centre, {a.X * size, a.Y * size, a.Z * size}, {b.X * size, b.Y * size, b.Z * size});
}

void KdSetQuadColour(std::array<kyLVertex, 4>& a_Quad, float a_R, float a_G, float a_B, float a_A)
{
    for (kyLVertex& vertex : a_Quad)
    {
        vertex.R = a_R;
        vertex.G = a_G;
        vertex.B = a_B;
        vertex.A = a_A;
    }
}
