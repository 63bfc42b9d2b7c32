/*
 * Launches a ball at a target and steers it there during the flight. Fire takes the first
 * direction from the target's position, prepares the ball, applies the settings and puts it into
 * the sub level. Each frame then runs the inherited step and afterwards replaces the velocity, so
 * a new course takes effect with the next step. One static record holds the settings for all
 * balls.
 */
#include "KdWeaponMagicBall.h"

#include "KdProjectileFrames.h"

#include "WexAssert.h"
#include "ZephActor.h"

namespace
{
const char* const SECTION = "KdMagicBall";
constexpr SKdFramePairs MAGIC_BALL_FRAMES{"eball%d.bmp", "eball%d_A.bmp", 0, 5};
const CKdFrameFileNames MODULE_MagicBallNames{MAGIC_BALL_FRAMES};
CKdShotProperties MODULE_MagicBallProperties;
} // namespace

CZephLifeTime CKdWeaponMagicBall::Fire(SubLevelPointer a_SubLevel, kyVec3d a_Position, TargetPointer a_Target,
                                       CKdWeaponMagicBall*& a_Ball)
{
    WEXASSERT(a_Target.IsNotNull());
    a_Ball = nullptr;
    if (a_Target.IsNull())
        return CZephLifeTime(0);
    kyVec3d direction{0.0f, 0.0f, 0.0f};
    // A target object that has gone leaves the direction at zero, and the ball is still launched.
    if (CZephGO* target = CZephObjectReference::GetGO(a_Target))
    {
        const kyVec3d position = target->GetPosition();
        kyVec3d_Subtract(&position, &a_Position, &direction);
    }
    const std::string fileName = GetSettingsFileName();
    a_Ball = new CKdWeaponMagicBall(CZephGO::MakeNumberedName(SECTION));
    CKdWeaponMagicBall& ball = *a_Ball;
    ball.PrepareLaunch(a_Position, false);
    ball.ApplySettings(fileName, SECTION, direction);
    ball.PlayFireSound();
    // The pointer is moved from here, so the direction has to be worked out before this.
    ball.SetTarget(std::move(a_Target));
    WEXASSERT_MSG(a_SubLevel.IsNotNull(), "m_Pointer");
    a_SubLevel->AddGameObject(a_Ball);
    // ApplySettings has to run first for the kind's recharge time; the factor turns seconds into
    // ms.
    return CZephLifeTime(ball.m_RechargeTime * 1000);
}

CZephLifeTime CKdWeaponMagicBall::Shoot(SubLevelPointer a_SubLevel, kyVec3d a_Position,
                                        TargetPointer a_Target)
{
    CKdWeaponMagicBall* ball = nullptr;
    return Fire(std::move(a_SubLevel), a_Position, std::move(a_Target), ball);
}

void CKdWeaponMagicBall::ResetSettingsForTests()
{
    MODULE_MagicBallProperties.ResetForTests();
}

CKdWeaponMagicBall::CKdWeaponMagicBall(const std::string& a_Name)
    : CKdEnemyProjectile(a_Name, MODULE_MagicBallProperties)
{
}

void CKdWeaponMagicBall::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    CKdEnemyProjectile::DoOnFrameCall(a_Now, a_Elapsed);
    if (m_Target.IsNull())
        return;
    // A target that has gone, or is no actor, leaves the ball on its last course.
    CZephActor* target = CZephObjectReference::GetActor(m_Target);
    if (target == nullptr)
        return;
    const kyVec3d centre = target->GetCenter();
    const kyVec3d position = GetPosition();
    kyVec3d toward;
    kyVec3d_Subtract(&centre, &position, &toward);
    // Only the direction is kept, so distance does not change the speed: a centre at (3, 0, 4)
    // from the ball gives (0.6, 0, 0.8), and at speed 250 (150, 0, 200). At distance zero the
    // scaling is skipped.
    if (kyVec3d_Normalize(&toward) > 0.0f)
        kyVec3d_Scale(&toward, MODULE_MagicBallProperties.m_InitialSpeed, &toward);
    // The whole velocity is replaced, so speed-up and gravity from the step do not build up while
    // a target is followed.
    m_Velocity = toward;
}

void CKdWeaponMagicBall::GetBitmapNames(std::vector<std::string>& a_Names)
{
    SetFrames(a_Names, MAGIC_BALL_FRAMES);
}
