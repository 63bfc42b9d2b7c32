#pragma once
// CZephSpriteParticle: a moving sprite that also falls under gravity and may drag a
// textured trail, which it owns and which follows it in and out of sub levels. Smoke
// puffs, the rubble of explosions and the spark paths are sprite particles; the sub level
// owns them like every game object but does not list them by name.

#include "Zeph3DSpriteX.h"

#include <memory>

class CZephEffectTexturedTrail;

class CZephSpriteParticle : public CZeph3DSpriteX
{
public:
    // No gravity and no trail.
    CZephSpriteParticle(const std::string& a_Name, const CZephBitmapFileName* a_BitmapFileName);
    ~CZephSpriteParticle() override;

    bool GetIsRegisteredByName() override { return false; }

    // Lowers the velocity by m_Gravity x 32 units a second per second; nothing for a
    // gravity of 0 or less. Asserts "! m_FreezeVelocity".
    void ApplyGravity(int a_Elapsed);
    // On: a "SpriteParticleTexturedTrail" of 32-unit or 100 ms segments fading over 300 ms,
    // unless there is one. Off: the trail leaves the sub level and goes.
    void EnableTexturedTrail(bool a_On);
    // Null without a trail.
    CZephEffectTexturedTrail* GetTexturedTrail() const { return m_TexturedTrail.get(); }

    // Multiples of 32 units a second per second, downwards.
    float m_Gravity = 0.0f;

protected:
    // Gravity, the flight, then the trail with the sprite's alpha.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnRender() override;
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    std::unique_ptr<CZephEffectTexturedTrail> m_TexturedTrail;
};

// One "SmokeParticle" puff rising from a_Position at 5 to 10 units a second, to the
// normal's side when one is given; it grows from 40 to 100 per cent of (0.8 to 1.2) x 4 x
// a_SizeFactor and fades to 20 per cent over (1500 to 1999 ms) x a_LifeFactor. Six random
// numbers or more; a null sub level fails "m_Pointer".
void ZephAddSmokeParticle(const kyVec3d& a_Position, CWexRCPointer<CZephSubLevel> a_SubLevel,
                          const kyVec3d* a_Normal, float a_SizeFactor, float a_LifeFactor);
