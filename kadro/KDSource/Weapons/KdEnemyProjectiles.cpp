/*
 * Sets up each enemy shot from a settings record that all shots of its kind share. A constructor
 * passes its kind's record to CKdEnemyProjectile, which keeps a reference; ApplySettings later
 * loads the record and copies its values into the single shot. GetBitmapNames goes through
 * SetFrames, which adds the kind's frame names and starts the frame time. The records and frame
 * tables are at file scope, so they outlast the shots that refer to them.
 */
#include "KdEnemyProjectiles.h"

#include "KdProjectileFrames.h"
#include "KdWeaponMagicBall.h"

#include "KdRandom.h"

namespace
{
CKdShotProperties MODULE_BoneProperties;
CKdShotProperties MODULE_EnemyShotProperties;
CKdShotProperties MODULE_GooProperties;
CKdShotProperties MODULE_PoisonProperties;
CKdShotProperties MODULE_JesterBallProperties;
CKdShotProperties MODULE_MagmaProperties;
CKdMushroomProperties MODULE_MushroomProperties;
CKdShotProperties MODULE_SkullProperties;

constexpr SKdFramePairs BONE_FRAMES{"bn%d.bmp", "bn%da.bmp", 0, 3};
constexpr SKdFramePairs GOO_FRAMES{"snot%d.bmp", "snot%d_a.bmp", 0, 5};
constexpr SKdFramePairs JESTER_BALL_FRAMES{"jb%d.bmp", "jb%da.bmp", 0, 3};
constexpr SKdFramePairs MAGMA_FRAMES{"mb%d.bmp", "mb%da.bmp", 0, 3};
constexpr SKdFramePairs MUSHROOM_FRAMES{"msh%d.bmp", "msh%da.bmp", 0, 3};
constexpr SKdFramePairs SKULL_FRAMES{"skl_%d.bmp", "skl_%da.bmp", 0, 3};

// The sparks are the framework's; the other kinds register theirs.
const CKdFrameFileNames MODULE_BoneNames{BONE_FRAMES};
// The poison shows these frames too, so it has no names object of its own.
const CKdFrameFileNames MODULE_GooNames{GOO_FRAMES};
const CKdFrameFileNames MODULE_JesterBallNames{JESTER_BALL_FRAMES};
const CKdFrameFileNames MODULE_MagmaNames{MAGMA_FRAMES};
const CKdFrameFileNames MODULE_MushroomNames{MUSHROOM_FRAMES};
const CKdFrameFileNames MODULE_SkullNames{SKULL_FRAMES};
} // namespace

// A new kind's record must join this list, or its old settings carry over from one test to the
// next. The magic ball resets its own.
void CKdEnemyProjectile::ResetSettingsForTests()
{
    // The braced list needs one common pointer type, hence the cast for the mushroom's derived
    // record.
    for (CKdShotProperties* properties :
         {&MODULE_BoneProperties, &MODULE_EnemyShotProperties, &MODULE_GooProperties,
          &MODULE_PoisonProperties, &MODULE_JesterBallProperties, &MODULE_MagmaProperties,
          static_cast<CKdShotProperties*>(&MODULE_MushroomProperties), &MODULE_SkullProperties})
        properties->ResetForTests();
    CKdWeaponMagicBall::ResetSettingsForTests();
}

CKdEnemyProjectile::CKdEnemyProjectile(const std::string& a_Name, CKdShotProperties& a_Properties,
                                       bool a_KeepsSize)
    : CKdWeaponProjectile(a_Name), m_Properties(a_Properties), m_KeepsSize(a_KeepsSize)
{
    // A default light; a derived constructor runs afterwards and may replace it, as the mushroom's
    // does.
    SetLightColor(LIGHT_COLOR, LIGHT_RADIUS, 0);
}

// The load must come first, because every later line reads the record. The direction is multiplied
// by the speed as it stands, so it needs length 1 for the shot to fly at m_InitialSpeed; length 2
// would double it.
void CKdEnemyProjectile::ApplySettings(const std::string& a_FileName, const std::string& a_Section,
                                       const kyVec3d& a_Direction)
{
    m_Properties.Load(a_FileName, a_Section);
    kyVec3d_Scale(&a_Direction, m_Properties.m_InitialSpeed, &m_Velocity);
    m_Gravity = m_Properties.m_Gravity;
    // Each shot draws its own life: limits of 2 and 4 seconds give something between 2000 and 4000
    // ms.
    SetLifeTime(CZephLifeTime(
        KdSecondsToMs(KdRandomRange(m_Properties.m_MinimumLifeTime, m_Properties.m_MaximumLifeTime))));
    m_Damage = m_Properties.m_Damage;
    if (!m_KeepsSize)
        SetSize(m_Properties.m_Size);
}

void CKdEnemyProjectile::SetFrames(std::vector<std::string>& a_Names, const SKdFramePairs& a_Pairs)
{
    KdAppendFramePairs(a_Names, a_Pairs);
    m_FrameTime = CZephLifeTime(KD_PROJECTILE_FRAME_TIME);
}

CKdWeaponBone::CKdWeaponBone(const std::string& a_Name) : CKdEnemyProjectile(a_Name, MODULE_BoneProperties)
{
}

void CKdWeaponBone::GetBitmapNames(std::vector<std::string>& a_Names)
{
    SetFrames(a_Names, BONE_FRAMES);
}

// The true flag makes ApplySettings skip the record's size, so this kind keeps the one it started
// with.
CKdEnemyShot::CKdEnemyShot(const std::string& a_Name)
    : CKdEnemyProjectile(a_Name, MODULE_EnemyShotProperties, true)
{
}

void CKdEnemyShot::GetBitmapNames(std::vector<std::string>& a_Names)
{
    SetFrames(a_Names, KD_SPARK_FRAMES);
}

void CKdGooBase::GetBitmapNames(std::vector<std::string>& a_Names)
{
    SetFrames(a_Names, GOO_FRAMES);
}

CKdWeaponGoo::CKdWeaponGoo(const std::string& a_Name) : CKdGooBase(a_Name, MODULE_GooProperties)
{
}

// A separate record is needed although the frames are shared: a record is read once per run, so
// with a common one the kind fired first would fix the settings of both.
CKdWeaponPoison::CKdWeaponPoison(const std::string& a_Name) : CKdGooBase(a_Name, MODULE_PoisonProperties)
{
}

CKdWeaponJesterBall::CKdWeaponJesterBall(const std::string& a_Name)
    : CKdEnemyProjectile(a_Name, MODULE_JesterBallProperties)
{
}

void CKdWeaponJesterBall::GetBitmapNames(std::vector<std::string>& a_Names)
{
    SetFrames(a_Names, JESTER_BALL_FRAMES);
}

CKdWeaponMagma::CKdWeaponMagma(const std::string& a_Name) : CKdEnemyProjectile(a_Name, MODULE_MagmaProperties)
{
}

void CKdWeaponMagma::GetBitmapNames(std::vector<std::string>& a_Names)
{
    SetFrames(a_Names, MAGMA_FRAMES);
}

CKdWeaponMushroom::CKdWeaponMushroom(const std::string& a_Name)
    : CKdEnemyProjectile(a_Name, MODULE_MushroomProperties)
{
    // The light takes the trail's colour.
    const CKdMushroomProperties& properties = MODULE_MushroomProperties;
    SetLightColor(
        {properties.m_TrailRed, properties.m_TrailGreen, properties.m_TrailBlue, properties.m_TrailAlpha},
        LIGHT_RADIUS, 0);
}

// Hands out the same record that ApplySettings loads, by reference, so callers see its current
// values and not a copy.
const CKdMushroomProperties& CKdWeaponMushroom::GetProperties()
{
    return MODULE_MushroomProperties;
}

// Opens the frame table, which is otherwise hidden in this file's unnamed namespace, to the
// class's own methods.
const SKdFramePairs& CKdWeaponMushroom::GetFramePairs()
{
    return MUSHROOM_FRAMES;
}

CKdWeaponSkull::CKdWeaponSkull(const std::string& a_Name) : CKdEnemyProjectile(a_Name, MODULE_SkullProperties)
{
}

void CKdWeaponSkull::GetBitmapNames(std::vector<std::string>& a_Names)
{
    SetFrames(a_Names, SKULL_FRAMES);
}
