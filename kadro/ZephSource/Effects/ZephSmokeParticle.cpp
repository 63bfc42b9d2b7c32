// The smoke puffs of actors and effects.
#include "ZephSpriteParticle.h"

#include "ZephExplosionBitmaps.h"
#include "ZephRandom.h"
#include "ZephSubLevel.h"

#include <memory>

namespace
{
// Always with an upward part, so never too short.
kyVec3d MODULE_RisingDirection(float& a_Length)
{
    kyVec3d direction;
    do
    {
        // X and Z lie between -1 and 1 and Y between 1 and 2, so the length is at least 1 and one
        // pass of three draws is enough.
        direction.X = ZephRandom10000() * 0.0002f - 1.0f;
        direction.Y = 1.0f + ZephRandom10000() * 0.0001f;
        direction.Z = ZephRandom10000() * 0.0002f - 1.0f;
        a_Length = kyVec3d_Length(&direction);
    } while (a_Length < 0.001f);
    return direction;
}
} // namespace

void ZephAddSmokeParticle(const kyVec3d& a_Position, CWexRCPointer<CZephSubLevel> a_SubLevel,
                          const kyVec3d* a_Normal, float a_SizeFactor, float a_LifeFactor)
{
    // The sub level must not be null; a_Normal may be.
    CZephSubLevel& subLevel = *a_SubLevel;
    float length = 0.0f;
    const kyVec3d direction = MODULE_RisingDirection(length);
    // A direction pointing into the surface is turned round by the sign of its length: the
    // division below then reverses all three parts.
    if (a_Normal != nullptr && kyVec3d_DotProduct(&direction, a_Normal) < 0.0f)
        length = -length;
    kyVec3d velocity;
    // Dividing by the length leaves a speed of 5 to 10.
    kyVec3d_Scale(&direction, (5.0f + ZephRandom10000() * 0.0005f) / length, &velocity);
    auto puff =
        std::make_unique<CZephSpriteParticle>(CZephGO::MakeNumberedName("SmokeParticle"), &BITMAP_SMOKE_05);
    puff->SetPosition(a_Position);
    puff->SetVelocity(velocity);
    puff->m_Gravity = 0.0f;
    // 1500 to 1999 ms before the life factor.
    const int lifeTime = static_cast<int>(1500.0f + ZephRandom10000() * 0.05f);
    puff->SetLifeTime(static_cast<int>(static_cast<float>(lifeTime) * a_LifeFactor));
    puff->SetEnabled(true);
    puff->m_SizeStartPercent = 40.0f;
    puff->m_SizeEndPercent = 100.0f;
    puff->m_AlphaStartPercent = 100.0f;
    puff->m_AlphaEndPercent = 20.0f;
    // 3.2 to 4.8 times the size factor.
    puff->SetSize((0.8f + ZephRandom10000() * 0.00004f) * a_SizeFactor * 4.0f);
    // The pointer is released only here, when the puff is complete and passes to the sub level.
    subLevel.AddGameObject(puff.release());
}
