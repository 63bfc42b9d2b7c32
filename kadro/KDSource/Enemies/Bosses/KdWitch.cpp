#include "KdWitch.h"

#include "KdBossVoices.h"
#include "KdWeaponMagicBall.h"
#include "KdWitchMain.h"

#include "ZephClock.h"

#include "crt/Rand.h"

#include <algorithm>

namespace
{
constexpr float HALF_WIDTH = 15.0f;
constexpr float TOP = 40.0f;

const CKdBossVoices MODULE_Voices({{CKdEnemy::ESND_ATTACK, "Grizatt1.wav", "Grizatt2.wav"},
                                   {CKdEnemy::ESND_PAIN, "Grizhit1.wav", "Grizhit2.wav"}});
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
    CKdEnemy::SetMotion(a_Type, a_Loop, a_Speed);
}

void CKdWitch::UpdateBodyBox()
{
    CKdCursorActor& body = GetCursorActor();
    kyExtBox box = body.GetCollisionBox();
    const kyVec3d& scale = body.GetScale();
    box.Min.X = -HALF_WIDTH * scale.X;
    box.Min.Z = -HALF_WIDTH * scale.Z;
    box.Max.X = HALF_WIDTH * scale.X;
    box.Max.Z = HALF_WIDTH * scale.Z;
    box.Max.Y = TOP * scale.Z;
    body.SetBodyBox(box);
}

bool CKdWitch::HasSound(int a_Event) const
{
    return MODULE_Voices.Has(a_Event);
}

void CKdWitch::PlaySound(int a_Event)
{
    MODULE_Voices.Play(*this, a_Event);
}

void CKdWitch::CreateShot(const kyVec3d& a_Position, const kyVec3d& /*a_Direction*/)
{
    CKdWeaponMagicBall::Shoot(GetSubLevel(), a_Position, GetTarget());
}

void CKdWitch::DoOnDamage(float a_Amount, CZephGO* /*a_Attacker*/, const kyVec3d* /*a_Position*/)
{
    SetLastSeen(ZephGetGameClock().GetTime());
    if (GetHealth() <= LAST_HEALTH)
        return;
    SetHealth(std::max(GetHealth() - static_cast<int>(a_Amount), LAST_HEALTH));
    // The end: the main state's death fires "AfterDestroyCommand" and takes it away.
    if (GetHealth() == LAST_HEALTH)
        Kill();
    else if (crt::rand() % 2 == 0)
        GetMainState().OnHit();
    else
        PlaySound(ESND_PAIN);
}
