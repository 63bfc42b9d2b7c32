/*
 * Adds gravity and an optional trail to the moving sprite. The base class does the flight and the
 * drawing; the overrides here pass the same frame, render and sub level events on to the trail,
 * which is no game object of the sub level but a part of this one.
 */
#include "ZephSpriteParticle.h"

#include "ZephEffectTexturedTrail.h"

namespace
{
constexpr int MODULE_TRAIL_FADE_TIME = 300;
constexpr float MODULE_TRAIL_SEGMENT_LENGTH = 32.0f;
constexpr int MODULE_TRAIL_SEGMENT_TIME = 100;
constexpr float MODULE_GRAVITY_UNIT = 32.0f;
} // namespace

CZephSpriteParticle::CZephSpriteParticle(const std::string& a_Name,
                                         const CZephBitmapFileName* a_BitmapFileName)
    : CZeph3DSpriteX(a_Name, a_BitmapFileName)
{
}

// Defined here because unique_ptr needs the complete trail type to delete it, and the header only
// declares that type.
CZephSpriteParticle::~CZephSpriteParticle() = default;

void CZephSpriteParticle::ApplyGravity(int a_Elapsed)
{
    if (m_Gravity <= 0.0f)
        return;
    kyVec3d velocity = m_Velocity;
    // With m_Gravity 2 and 50 ms elapsed, Y drops by 0.05 x 2 x 32 = 3.2.
    velocity.Y -= CZephClock::ToSeconds(a_Elapsed) * m_Gravity * MODULE_GRAVITY_UNIT;
    SetVelocity(velocity);
}

void CZephSpriteParticle::EnableTexturedTrail(bool a_On)
{
    if (a_On == (m_TexturedTrail != nullptr))
        return;
    if (a_On)
    {
        m_TexturedTrail = std::make_unique<CZephEffectTexturedTrail>("SpriteParticleTexturedTrail");
        m_TexturedTrail->m_FadeTime = MODULE_TRAIL_FADE_TIME;
        m_TexturedTrail->m_SegmentLength = MODULE_TRAIL_SEGMENT_LENGTH;
        m_TexturedTrail->m_SegmentTime = MODULE_TRAIL_SEGMENT_TIME;
        // A particle already in a sub level gets no further change event, so the new trail is told
        // of it here.
        if (TestSubLevel())
            m_TexturedTrail->DoOnSubLevelChange(nullptr, GetSubLevel());
        return;
    }
    if (TestSubLevel())
        m_TexturedTrail->DoOnSubLevelChange(GetSubLevel(), nullptr);
    m_TexturedTrail.reset();
}

void CZephSpriteParticle::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    // Taken before the base class moves the sprite, because the trail needs both ends of this
    // frame's path.
    const kyVec3d before = GetPosition();
    ApplyGravity(a_Elapsed);
    CZeph3DSpriteX::DoOnFrameCall(a_Now, a_Elapsed);
    if (!m_TexturedTrail)
        return;
    m_TexturedTrail->m_Alpha = GetVertex().A;
    m_TexturedTrail->DoOnFrameCall(a_Now, a_Elapsed, before, GetPosition());
}

void CZephSpriteParticle::DoOnRender()
{
    CZeph3DSpriteX::DoOnRender();
    if (m_TexturedTrail)
        m_TexturedTrail->DoOnRender();
}

void CZephSpriteParticle::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    CZeph3DSpriteX::DoOnSubLevelChange(a_Old, a_New);
    if (m_TexturedTrail)
        m_TexturedTrail->DoOnSubLevelChange(a_Old, a_New);
}
