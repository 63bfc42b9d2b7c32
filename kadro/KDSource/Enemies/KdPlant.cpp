/*
 * Supplies what sets the plant apart from other standing shooters: its actor and settings, its
 * main state, its sounds, its box and its projectile. The base class and the states ask for
 * motions by type, and only the idle type is handled here, by drawing one of several named motions
 * at each start.
 */
#include "KdPlant.h"

#include "KdBodyBox.h"
#include "KdPlantStates.h"
#include "KdWeaponProjectile.h"

#include "ZephFileSystem.h"

#include "crt/Rand.h"

#include <cstdio>

namespace
{
constexpr int SHOT_TYPE = 3;
constexpr float HALF_WIDTH = 25.0f;

CZephSoundFileName MODULE_Plant1(ZEPH_SOUNDS_FOLDER, "Plant1.wav");
CZephSoundFileName MODULE_Plant2(ZEPH_SOUNDS_FOLDER, "Plant2.wav");
CZephSoundFileName MODULE_Plant3(ZEPH_SOUNDS_FOLDER, "Plant3.wav");
CZephSoundFileName MODULE_Plant4(ZEPH_SOUNDS_FOLDER, "Plant4.wav");
CZephSoundFileName MODULE_Plant5(ZEPH_SOUNDS_FOLDER, "Plant5.wav");
CZephSoundFileName MODULE_Plant6(ZEPH_SOUNDS_FOLDER, "Plant6.wav");
} // namespace

CKdPlant::CKdPlant(const std::string& a_ObjectName, const SKdStandingEnemyEntity& a_Entity)
    : CKdStandingShooter(a_ObjectName, "plant.act", a_Entity, "plant")
{
}

void CKdPlant::CreateMainState()
{
    SetMainState(new CKdPlantMainState(*this));
}

bool CKdPlant::HasMotion(int a_Type) const
{
    return a_Type == EM_IDLE || a_Type == EM_HIT || a_Type == EM_DEATH || a_Type == EM_SHOOT;
}

void CKdPlant::SetMotion(int a_Type, bool a_Loop, float a_Speed)
{
    if (a_Type != EM_IDLE)
    {
        CKdStandingShooter::SetMotion(a_Type, a_Loop, a_Speed);
        return;
    }
    // The motion is started by name below, past the base class's SetMotion, so the RANDOM_SPEED
    // marker has to be replaced by a real speed here.
    const float speed = a_Speed == RANDOM_SPEED ? RandomMotionSpeed() : a_Speed;
    char name[16];
    // The remainder is 0 to 3, which gives "idle0" to "idle3"; the same motion can come up twice
    // running.
    std::snprintf(name, sizeof(name), "idle%d", crt::rand() % 4);
    GetActor().GetMotion().Start(name, a_Loop, speed);
}

void CKdPlant::UpdateBodyBox()
{
    CKdActor& body = GetKdActor();
    kyExtBox box = body.GetCollisionBox();
    const kyVec3d& scale = body.GetScale();
    KdSetBoxHalfWidth(box, HALF_WIDTH, scale);
    body.SetBodyBox(box);
}

void CKdPlant::PlaySound(int a_Event)
{
    const CZephSoundFileName* sound = nullptr;
    switch (a_Event)
    {
    case ESND_IDLE:
        sound = crt::rand() % 2 == 0 ? &MODULE_Plant1 : &MODULE_Plant2;
        break;
    case ESND_ALERT:
        sound = &MODULE_Plant4;
        break;
    case ESND_ATTACK:
        sound = &MODULE_Plant3;
        break;
    case ESND_PAIN:
        sound = &MODULE_Plant5;
        break;
    case ESND_DEATH:
        sound = &MODULE_Plant6;
        break;
    // Leaves before the null pointer would be dereferenced below; an event that HasSound newly
    // accepts needs its own case here.
    default:
        return;
    }
    PlaySoundFile(*sound, false, 1.0f);
}

void CKdPlant::CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction)
{
    CKdWeaponProjectile::Shoot(GetSubLevel(), SHOT_TYPE, a_Position, a_Direction, false);
}
