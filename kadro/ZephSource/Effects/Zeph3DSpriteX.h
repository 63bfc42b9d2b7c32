#pragma once
// CZeph3DSpriteX: a 3D sprite that flies at its velocity, grows or shrinks and fades over
// its life between start and end percentages of the size and alpha it had when it first
// showed, and may end its flight against the world or the player. Creators set the public
// members after construction and before the first frame call; the sub level owns the
// sprite as it owns every game object. The base of the sprite particles, the shots and
// the hero's glow.

#include "Zeph3DSprite.h"

class CZeph3DSpriteX : public CZeph3DSprite
{
public:
    // Percentages 100, no velocity, every collision switch off, no damage.
    CZeph3DSpriteX(const std::string& a_Name, const CZephBitmapFileName* a_BitmapFileName);

    // Asserts "! m_FreezeVelocity".
    void SetVelocity(const kyVec3d& a_Velocity);
    // Takes the current size and alpha as the 100 per cent the first time, then sets both
    // between their start and end percentages by the remaining fraction of the life time.
    void UpdateSizeAndAlpha();
    // Where and when the straight flight meets the world; never for no speed or no surface
    // within 320000 units.
    void PredictImpact();

    float m_BaseSize = 0.0f;
    float m_BaseAlpha = 0.0f;
    bool m_CaptureBase = true;
    bool m_CollideWithPlayer = false;
    bool m_CollideWithWorld = false;
    bool m_FreezeVelocity = false;
    bool m_PredictImpact = false;
    kyVec3d m_ImpactPosition{0.0f, 0.0f, 0.0f};
    kyVec3d m_ImpactNormal{0.0f, 0.0f, 0.0f};
    CZephLifeTime m_ImpactLifeTime{ZEPHTIME_NONE};
    float m_PlayerDamage = 0.0f;
    float m_SizeStartPercent = 100.0f;
    float m_SizeEndPercent = 100.0f;
    float m_AlphaStartPercent = 100.0f;
    float m_AlphaEndPercent = 100.0f;
    kyVec3d m_Velocity{0.0f, 0.0f, 0.0f};

protected:
    // Prediction once, life time, size and alpha, then one step of flight.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // Captures the base values when no frame call did yet.
    void DoOnRender() override;
    // Slot 22: the move reached the player: removal, then the damage.
    virtual void DoOnCollideWithPlayer(const kyVec3d& a_Normal);
    // Slot 23: the flight ended against a surface: removal and four sparks off it.
    virtual void DoOnExpire(const kyVec3d& a_Normal);

private:
    // The tested move; false when the sprite went to the end of it.
    bool CollideOnMove(const kyVec3d& a_Target);
};

// A rising, growing and fading green puff of 800 to 999 ms at the point (seven random
// numbers), enabled, not yet in a sub level.
CZeph3DSpriteX* ZephCreateGrenadeTrailSprite(const kyVec3d& a_Position);
