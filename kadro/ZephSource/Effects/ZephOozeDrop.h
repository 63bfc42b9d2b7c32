#pragma once
// CZephOozeDrop: a drop of an ooze, a camera-facing sprite that falls straight down under
// gravity and bursts into a small rising puff where it meets the world. Not registered by
// name in its sub level, which owns it.

#include "Zeph3DSprite.h"

class CZephOozeDrop : public CZeph3DSprite
{
public:
    CZephOozeDrop(const std::string& a_Name, const CZephBitmapFileName* a_BitmapFileName);

    bool GetIsRegisteredByName() override { return false; }
    const kyVec3d& GetVelocity() const { return m_Velocity; }
    // The inconsistent collisions of the run so far.
    static int GetInconsistentCount();
    static void ResetForTests();

protected:
    // One fall step, tested against the world.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;

private:
    // The puff where the drop lands, a third of its usual size and rising slower.
    void Splash(const kyVec3d& a_Point);

    kyVec3d m_Velocity{0.0f, 0.0f, 0.0f};
    float m_GravityFactor = 9.8f;
};
