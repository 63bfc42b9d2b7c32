// The puffs that the ooze drops leave behind.
#include "Zeph3DSpriteX.h"

#include "ZephBuiltinNames.h"
#include "ZephRandom.h"

// The sprite is returned without joining a sub level, so the caller must add it or delete it.
CZeph3DSpriteX* ZephCreateGrenadeTrailSprite(const kyVec3d& a_Position)
{
    auto* sprite = new CZeph3DSpriteX(CZephGO::MakeNumberedName("grenadetrail"), &BITMAP_SMOKE_GREEN);
    sprite->SetPosition(a_Position);
    // Six draws follow in a fixed order. They give a life of 800 to 999 ms, a rise of 40 to 60, a
    // size growing from 80-120 to 130-170 per cent and an alpha falling from 70-90 to 0-20.
    sprite->SetLifeTime(static_cast<int>(800.0f + ZephRandom10000() * 0.02f));
    sprite->SetEnabled(true);
    sprite->SetSize(0.4f);
    sprite->SetVelocity({0.0f, 40.0f + ZephRandom10000() * 0.002f, 0.0f});
    sprite->m_SizeStartPercent = 80.0f + ZephRandom10000() * 0.004f;
    sprite->m_SizeEndPercent = 130.0f + ZephRandom10000() * 0.004f;
    sprite->m_AlphaStartPercent = 70.0f + ZephRandom10000() * 0.002f;
    sprite->m_AlphaEndPercent = ZephRandom10000() * 0.002f;
    return sprite;
}
