/*
 * Gives a moving boss the witch's body, voices and homing target, and ends her fight at a health
 * floor instead of at zero. Damage is cut so that it cannot take her below LAST_HEALTH, and
 * reaching that value calls Kill, which leaves the ending to her main state.
 */
#include "KdWitch.h"

#include "KdBodyBox.h"
#include "KDGame.h"
#include "KdWeaponMagicBall.h"
#include "KdWitchMain.h"
#include "ZephFrameTime.h"

#include "crt/Rand.h"

#include <algorithm>

namespace
{
constexpr float HALF_WIDTH = 15.0f;
constexpr float TOP = 40.0f;

CZephResourceFolderName& Voices = CKDGame::GetVoicesFolderObject();
// By an even or odd rand().
CZephSoundFileName MODULE_Attack[2] = {{Voices, "Grizatt1.wav"}, {Voices, "Grizatt2.wav"}};
CZephSoundFileName MODULE_Pain[2] = {{Voices, "Grizhit1.wav"}, {Voices, "Grizhit2.wav"}};
} // namespace

CKdWitch::CKdWitch(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                   CZephWayPointSystem* a_System)
    : CKdBoss(a_ObjectName, "witch.act", a_System, a_Entity, "witch")
{
}

void CKdWitch::CreateMainState()
{
    SetMainState(new CKdWitchMain(*this));
}

void CKdWitch::SetMotion(int a_Type, bool a_Loop, float a_Speed)
{
    // Names CKdEnemy's version outright, which passes over any override in the classes between.
    CKdEnemy::SetMotion(a_Type, a_Loop, a_Speed);
}

void CKdWitch::UpdateBodyBox()
{
    CKdCursorActor& body = GetCursorActor();
    kyExtBox box = body.GetCollisionBox();
    const kyVec3d& scale = body.GetScale();
    KdSetBoxHalfWidth(box, HALF_WIDTH, scale);
    box.Max.Y = TOP * scale.Z;
    body.SetBodyBox(box);
}

void CKdWitch::DoOnEnterSubLevel(CZephGO::OwnerPointer a_SubLevel)
{
    CKdBoss::DoOnEnterSubLevel(a_SubLevel);
    if (!GetEnabled())
        SetSpecialMusic(false);
}

void CKdWitch::PlaySound(int a_Event)
{
    if (a_Event == ESND_ATTACK)
        PlaySoundFile(MODULE_Attack[crt::rand() % 2], false, 1.0f);
    else if (a_Event == ESND_PAIN)
        PlaySoundFile(MODULE_Pain[crt::rand() % 2], false, 1.0f);
}

void CKdWitch::CreateShot(const kyVec3d& a_Position, const kyVec3d& /*a_Direction*/)
{
    // The ball is given the target itself, so the direction is not used.
    CKdWeaponMagicBall::Shoot(GetSubLevel(), a_Position, GetTarget());
}

void CKdWitch::DoOnDamage(float a_Amount, CZephGO* /*a_Attacker*/, const kyVec3d* /*a_Position*/)
{
    SetLastSeen(ZephGetFrameTime(*this));
    // Once she is at the floor, further hits stop here, so Kill is not called again.
    if (GetHealth() <= LAST_HEALTH)
        return;
    // With 5 health left above the floor, a hit of 12.7 becomes 12 and then 5. She lands exactly
    // on LAST_HEALTH, which the equality test below relies on.
    LoseHealth(std::min(static_cast<int>(a_Amount), GetHealth() - LAST_HEALTH));
    // The end: the main state's death fires "AfterDestroyCommand" and takes it away.
    if (GetHealth() == LAST_HEALTH)
        Kill();
    else if (crt::rand() % 2 == 0)
        GetMainState().OnHit();
    else
        PlaySound(ESND_PAIN);
}
