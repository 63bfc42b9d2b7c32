// The mushroom's trail: a still sprite particle dragged along the flight, whose textured
// trail records the path and fades it.
#include "KdEnemyProjectiles.h"

#include "KdEffectBitmap.h"

#include "WexAssert.h"
#include "ZephApplication.h"
#include "ZephBitmapMgr.h"
#include "ZephBuiltinNames.h"
#include "ZephEffectTexturedTrail.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephSpriteParticle.h"

namespace
{
// Must stay above the colour name, which takes its address; objects in one source file are
// initialised in order of definition.
CZephAlphaBitmapFileName MODULE_TrailAlphaName(ZEPH_BITMAPS_FOLDER, "mshTrail.bmp");
CZeph3DBitmapFileName MODULE_TrailName(ZEPH_BITMAPS_FOLDER, "mshTrailA.bmp", &MODULE_TrailAlphaName, false, 0,
                                       true);

// A trail point is left behind once the mushroom has run this many world scales on.
constexpr float SEGMENT_LENGTH_SCALE = 0.3f;
constexpr float TRAIL_WIDTH_FACTOR = 5.0f;
} // namespace

// The particle is an object of the sub level in its own right, so it would stay behind without
// this. It is scheduled for destruction, not deleted, and may already be gone.
CKdWeaponMushroom::~CKdWeaponMushroom()
{
    if (CZephGO* particle = GetTrailParticle())
        particle->ScheduleDestroy();
}

// Looks the particle up through its counted reference at each use, so a particle destroyed
// elsewhere gives null instead of a dangling pointer.
CZephGO* CKdWeaponMushroom::GetTrailParticle() const
{
    return m_TrailParticle.IsNotNull() ? CZephObjectReference::GetGO(m_TrailParticle) : nullptr;
}

void CKdWeaponMushroom::GetBitmapNames(std::vector<std::string>& a_Names)
{
    SetFrames(a_Names, GetFramePairs());
    CZephBitmapMgr* bitmaps = CZephEngine::Instance()->GetBitmapMgr();
    WEXASSERT(bitmaps);
    CZephBitmap::BitmapPointer trail = bitmaps->GetOrAddBitmapFromFileName(MODULE_TrailName);
    const CZephBitmap::BitmapPointer alpha = bitmaps->GetOrAddBitmapFromFileName(MODULE_TrailAlphaName);
    // The two are bound only when both bitmaps are there.
    if (trail.IsNotNull() && alpha.IsNotNull())
        trail->SetAlphaBitmap(alpha);
}

void CKdWeaponMushroom::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    // The flight step comes first, so the particle is set to the position reached in this frame.
    CKdEnemyProjectile::DoOnFrameCall(a_Now, a_Elapsed);
    // Tests the reference, not the particle: once made, a particle that has gone is not replaced.
    if (m_TrailParticle.IsNull())
        CreateTrailParticle();
    if (CZephGO* particle = GetTrailParticle())
        particle->SetPosition(GetPosition());
}

void CKdWeaponMushroom::CreateTrailParticle()
{
    const CKdMushroomProperties& properties = GetProperties();
    auto* particle =
        new CZephSpriteParticle(CZephGO::MakeNumberedName("SpriteProjectileParticle"), &BITMAP_ROCKET);
    m_TrailParticle = particle->GetReference();
    particle->SetLifeTime(ZEPHTIME_NONE);
    particle->SetEnabled(true);
    particle->SetSize(1.0f);
    // With no velocity and no gravity the particle moves only when DoOnFrameCall sets its
    // position.
    particle->SetVelocity({0.0f, 0.0f, 0.0f});
    particle->m_Gravity = 0.0f;
    particle->SetPosition(GetPosition());
    // Has to come before GetTexturedTrail below, whose null result skips the trail's setup.
    particle->EnableTexturedTrail(true);
    particle->m_SizeStartPercent = 70.0f;
    particle->m_SizeEndPercent = 100.0f;
    particle->m_AlphaStartPercent = 80.0f;
    particle->m_AlphaEndPercent = 55.0f;
    if (CZephEffectTexturedTrail* trail = particle->GetTexturedTrail())
    {
        trail->m_Color = {properties.m_TrailRed, properties.m_TrailGreen, properties.m_TrailBlue,
                          properties.m_TrailAlpha};
        trail->m_FadeTime = KdSecondsToMs(properties.m_TrailFadeTime);
        // The length follows the world scale: at a scale of 10 a segment is 3 units long.
        trail->m_SegmentLength = SEGMENT_LENGTH_SCALE * CZephApplication::Instance()->GetGeneralWorldScale();
        // Multiplies the half width the trail already has, so a second pass would widen it again
        // by five.
        trail->SetHalfWidth(trail->GetHalfWidth() * TRAIL_WIDTH_FACTOR);
        trail->SetName("projectile-trail");
        trail->SetBitmap(KdLoadEffectBitmap("STrail.bmp", "STrail_a.bmp"));
    }
    // Added last, with position, trail and bitmap already set.
    GetSubLevel()->AddGameObject(particle);
}
