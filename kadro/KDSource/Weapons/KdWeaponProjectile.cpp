// Firing a projectile: making it, its frames, its settings and its sounds.
#include "KdWeaponProjectile.h"

#include "KdShowTime.h"

#include "WexAssert.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephBitmapMgr.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephLight.h"
#include "ZephSound.h"
#include "ZephSoundSystem.h"

#include <array>

namespace
{
// The hero's shots fly at this size, since their ApplySettings sets no other.
constexpr float START_SIZE = 0.8f;

CZephSoundSystem* SoundSystem()
{
    CZephSoundSystem* soundSystem = CZephEngine::Instance()->GetSoundSystem();
    WEXASSERT(soundSystem);
    return soundSystem;
}
} // namespace

int KdSecondsToMs(float a_Seconds)
{
    return KdShowMs(a_Seconds);
}

// Makes, prepares and launches one projectile. The settings come after PrepareLaunch and before
// the sub level takes the object, so it enters the level with its frames, velocity and life time
// set.
CZephLifeTime CKdWeaponProjectile::Fire(SubLevelPointer a_SubLevel, int a_Type, kyVec3d a_Position,
                                        kyVec3d a_Direction, bool a_FiredByPlayer,
                                        CKdWeaponProjectile*& a_Projectile)
{
    const std::string fileName = GetSettingsFileName();
    const std::string section = GetTypeName(a_Type);
    a_Projectile = DoCreateInstance(a_Type);
    // An unknown type ends here with a recharge span of 0 and a null a_Projectile; nothing has
    // been added to the sub level.
    if (a_Projectile == nullptr)
        return CZephLifeTime(0);
    CKdWeaponProjectile& projectile = *a_Projectile;
    projectile.PrepareLaunch(a_Position, a_FiredByPlayer);
    projectile.SetSize(START_SIZE);
    projectile.PlayFireSound();
    projectile.ApplySettings(fileName, section, a_Direction);
    WEXASSERT(a_SubLevel.IsNotNull());
    a_SubLevel->AddGameObject(a_Projectile);
    // Read after ApplySettings, which sets the hero shots' recharge time in seconds: 2 gives 2000
    // ms.
    return CZephLifeTime(projectile.m_RechargeTime * 1000);
}

CZephLifeTime CKdWeaponProjectile::Shoot(SubLevelPointer a_SubLevel, int a_Type, kyVec3d a_Position,
                                         kyVec3d a_Direction, bool a_FiredByPlayer)
{
    CKdWeaponProjectile* projectile = nullptr;
    return Fire(std::move(a_SubLevel), a_Type, a_Position, a_Direction, a_FiredByPlayer, projectile);
}

// Must run before the projectile joins a sub level, because DoOnSubLevelChange hands over the
// frames loaded here.
void CKdWeaponProjectile::PrepareLaunch(const kyVec3d& a_Position, bool a_FiredByPlayer)
{
    // This virtual call cannot move into the constructor: while the base is being built, the
    // derived class's override is not reached.
    GetBitmapNames(m_BitmapNames);
    LoadFrames(m_BitmapNames);
    m_FiredByPlayer = a_FiredByPlayer;
    SetEnabled(true);
    SetPosition(a_Position);
}

std::string CKdWeaponProjectile::GetSettingsFileName()
{
    static constexpr std::array<const char*, 3> WORDS = {"Easy", "Normal", "Hard"};
    const int difficulty = CZephApplication::Instance()->GetGame()->GetDifficultyLevel();
    const bool known = difficulty >= 0 && difficulty < static_cast<int>(WORDS.size());
    WEXASSERT_MSG(known, "unknown difficulty level");
    // Level 1 gives .\Settings\ProjectileNormal.ini; a level outside 0 to 2 gives the name without
    // a word instead of reading past the array.
    return std::string(".\\Settings\\Projectile") + (known ? WORDS[difficulty] : "") + ".ini";
}

// Only writes the trace line; whether the light is shown is decided on the first flight step.
CKdWeaponProjectile::CKdWeaponProjectile(const std::string& a_Name) : CZeph3DSpriteX(a_Name, nullptr)
{
    if (CZephApplication::Instance()->GetIsLowEndPC().GetInt() != 0 &&
        GET_GLOBAL_SETTING_DebugLowEndPC().GetBool())
        WexTrace("Low End PC: Skipping projectile light and trail for the %s", GetName().c_str());
}

CKdWeaponProjectile::~CKdWeaponProjectile()
{
    // Covers a projectile destroyed without exploding; after Explode the sound is already cleared
    // and this does nothing.
    StopFlightSound();
}

const kyRGBA CKdWeaponProjectile::LIGHT_COLOR = {250.0f, 175.0f, 20.0f, 225.0f};

void CKdWeaponProjectile::SetLightColor(const kyRGBA& a_Color, float a_Radius, int /*a_Unused*/)
{
    // A projectile may have no light, and the colour is then dropped.
    if (m_Light == nullptr)
        return;
    m_Light->SetRadius(a_Radius);
    m_Light->SetColor(a_Color);
}

// Without a hit a_Position keeps the caller's value, so the result has to be tested first.
bool CKdWeaponProjectile::GetHitPosition(kyVec3d& a_Position) const
{
    if (m_HasHit)
        a_Position = m_HitPosition;
    return m_HasHit;
}

void CKdWeaponProjectile::LoadFrames(const std::vector<std::string>& a_Names)
{
    CZephBitmapMgr* bitmaps = CZephEngine::Instance()->GetBitmapMgr();
    WEXASSERT(bitmaps);
    // Names come in pairs, colour at 2 * i and alpha at 2 * i + 1. The halved count drops an odd
    // last name: five names give two frames.
    for (size_t i = 0; i < a_Names.size() / 2; ++i)
    {
        CZephBitmap::BitmapPointer frame = bitmaps->GetOrAddBitmapFromFile(a_Names[2 * i]);
        const CZephBitmap::BitmapPointer alpha = bitmaps->GetOrAddBitmapFromFile(a_Names[2 * i + 1]);
        if (frame.IsNotNull() && alpha.IsNotNull())
            frame->SetAlphaBitmap(alpha);
        // A frame that could not be loaded is stored as null, so the frame numbers still match the
        // names.
        m_Frames.push_back(frame);
    }
}

void CKdWeaponProjectile::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    CZeph3DSpriteX::DoOnSubLevelChange(a_Old, a_New);
    // Leaving a sub level gives a null new owner, and there is nothing to register.
    if (a_New.IsNull())
        return;
    // Projectiles of one kind use the same bitmaps, so each is added only if the sub level lacks
    // it.
    for (const CZephBitmap::BitmapPointer& frame : m_Frames)
        if (frame.IsNotNull() && !a_New->GetBitmapHasBeenAdded(frame))
            a_New->AddBitmap(frame);
}

void CKdWeaponProjectile::PlayFireSound() const
{
    if (const CZephSoundFileName* sound = GetFireSoundName())
        SoundSystem()->CreateSound(*sound, false, 1.0f);
}

void CKdWeaponProjectile::StartFlightSound()
{
    // Called on each flight step; the held sound keeps it from starting again. If none was
    // obtained, the next step tries once more.
    if (m_FlightSound.IsNotNull())
        return;
    if (const CZephSoundFileName* sound = GetFlightSoundName())
        m_FlightSound = SoundSystem()->PlaySound(*sound, GetPosition(), false, false);
}

void CKdWeaponProjectile::StopFlightSound()
{
    if (m_FlightSound.IsNull())
        return;
    m_FlightSound->Stop();
    // Clearing the pointer makes a second call harmless, as when the destructor follows Explode.
    m_FlightSound = CWexRCPointer<CZephSound>();
}
