// The weather's streaks, drawn for one frame each, and the splash decals where drops land.
#include "ZephEffectWeather.h"

#include "ZephBitmap.h"
#include "ZephBitmapMgr.h"
#include "ZephDecal.h"
#include "ZephEffectCamera.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"

#include "World/kyUser.h"

// The eye is read once, so all the streaks of one rendering turn toward the same point.
void CZephEffectWeather::DoOnRender()
{
    kyWorld* world = GetSubLevel()->GetKyrrexWorld();
    const kyVec3d eye = ZephEffectCameraXForm().Translation;
    for (const SZephRainDrop& drop : m_Drops)
        if (drop.m_Active)
            RenderDrop(world, drop, eye);
    // Cleared only after the loop, because RenderDrop reads it for each drop. A flash therefore
    // shows in a single rendering.
    m_Flash = false;
}

void CZephEffectWeather::RenderDrop(kyWorld* a_World, const SZephRainDrop& a_Drop, const kyVec3d& a_Eye)
{
    // Half the width: 3 in ring 0 and 75 in ring 4. With a streak factor of 2 the half height is 6
    // to 150, or 48 to 1200 in a flash.
    const float w = 3.0f * static_cast<float>((a_Drop.m_Ring + 1) * (a_Drop.m_Ring + 1));
    const CWexRCPointer<CZephBitmap>& bitmap = m_Flash ? m_LightningBitmap : m_RaindropBitmaps[a_Drop.m_Ring];
    const float h = m_Flash ? 8.0f * (w * m_StreakFactor) : w * m_StreakFactor;
    const kyVec3d& p = a_Drop.m_Position;
    // The horizontal offset to the eye, turned by a quarter: the quad faces the camera about Y but
    // stays upright. An eye 10 further along Z gives a side along +X.
    kyVec3d side{a_Eye.Z - p.Z, 0.0f, -(a_Eye.X - p.X)};
    kyVec3d_Normalize(&side);
    kyVec3d_Scale(&side, w, &side);
    kyLVertex v[4] = {
        {p.X + side.X, p.Y + h, p.Z + side.Z, 0.0f, 0.0f, 255.0f, 255.0f, 255.0f, 255.0f},
        {p.X - side.X, p.Y + h, p.Z - side.Z, 1.0f, 0.0f, 255.0f, 255.0f, 255.0f, 255.0f},
        {p.X - side.X, p.Y - h, p.Z - side.Z, 1.0f, 1.0f, 255.0f, 255.0f, 255.0f, 255.0f},
        {p.X + side.X, p.Y - h, p.Z + side.Z, 0.0f, 1.0f, 255.0f, 255.0f, 255.0f, 255.0f},
    };
    if (p.Y - h < a_Drop.m_Floor)
    {
        // With a streak factor of 2, 4w is the full height of an ordinary streak, so t is the
        // share below the floor. In ring 0 a drop 4 above the floor reaches 2 below it: t = 2 /
        // 12, and the lower V becomes 0.83, which cuts the picture instead of squeezing it.
        const float t = (a_Drop.m_Floor - (p.Y - h)) / (4.0f * w);
        v[2].Y = v[3].Y = a_Drop.m_Floor;
        if (m_Flash)
        {
            v[0].V = v[1].V = 1.0f - t;
            v[2].V = v[3].V = 1.0f;
        }
        else
            v[2].V = v[3].V = 1.0f - t;
    }
    kyWorld_AddOneFramePoly(a_World, v, 4, bitmap->GetKyrrexBitmap(), KY_USERPOLY_TEXTURED,
                            KY_USERPOLY_NO_ZWRITE, 1.0f);
}

void CZephEffectWeather::Splash(const SZephRainDrop& a_Drop)
{
    // A splash on the ground where the drop landed, two thirds of (j + 1)² wide, that
    // grows fourfold and fades over its 200 ms. Without the picture, which the start-up
    // loader has reported missing, there is no splash.
    if (CZephEngine::Instance()->GetBitmapMgr()->FindBitmap(BITMAP_SPLASH).IsNull())
        return;
    // Allocated after the bitmap test, so the early return has nothing to free. The decal is
    // handed to the sub level once it is fully set up.
    auto* splash = new CZephDecal(MakeNumberedName("watersplash"));
    splash->SetPlacement(CZephDecal::PLACE_AT_ORIGIN, a_Drop.m_Position);
    splash->SetNormal(a_Drop.m_Normal);
    const float size = 32.0f * static_cast<float>((a_Drop.m_Ring + 1) * (a_Drop.m_Ring + 1)) * 0.020833334f;
    splash->SetWidth(size);
    splash->SetHeight(size);
    splash->SetColourAlpha(250.0f);
    splash->UpdateVertexColours();
    splash->SetEnabled(true);
    splash->SetLifeTime(200);
    splash->SetScale(2.0f, 8.0f, 200);
    splash->SetAlpha(250.0f, 50.0f, 200);
    splash->SetBitmapFromFileName(BITMAP_SPLASH);
    GetSubLevel()->AddGameObject(splash);
}
