/*
 * Produces one burst of sparks with its light, crackle and flare, then removes the object that
 * caused it. The constructor picks the flare bitmap, and entering a sub level registers that
 * bitmap with it, which rendering relies on. The first frame call while alive sets off the burst,
 * whose sparks and light are handed to the sub level. Later frame calls advance the flare's clock,
 * which rendering reads to fade a flashing flare, until the life time runs out. The random draws
 * share one sequence, so adding or reordering them changes what follows.
 */
#include "ZephSparkGenerator.h"

#include "WexAssert.h"
#include "ZephBitmap.h"
#include "ZephBitmapMgr.h"
#include "ZephBuiltinNames.h"
#include "ZephEngine.h"
#include "ZephLight.h"
#include "ZephRandom.h"
#include "ZephSoundSystem.h"
#include "ZephSpark.h"
#include "ZephSparks.h"

#include "crt/Rand.h"

namespace
{
struct SMODULE_FlarePair
{
    const CZeph3DBitmapFileName* m_Color;
    const CZephAlphaBitmapFileName* m_Alpha;
};

// The constructor picks with rand() % 10, so that divisor must change with the number of rows
// here.
const SMODULE_FlarePair MODULE_FLARES[] = {
    {&BITMAP_SPARK_01, &BITMAP_SPARK_01_ALPHA}, {&BITMAP_SPARK_02, &BITMAP_SPARK_02_ALPHA},
    {&BITMAP_SPARK_03, &BITMAP_SPARK_03_ALPHA}, {&BITMAP_SPARK_04, &BITMAP_SPARK_04_ALPHA},
    {&BITMAP_SPARK_05, &BITMAP_SPARK_05_ALPHA}, {&BITMAP_SPARK_06, &BITMAP_SPARK_06_ALPHA},
    {&BITMAP_SPARK_07, &BITMAP_SPARK_07_ALPHA}, {&BITMAP_SPARK_08, &BITMAP_SPARK_08_ALPHA},
    {&BITMAP_SPARK_09, &BITMAP_SPARK_09_ALPHA}, {&BITMAP_SPARK_10, &BITMAP_SPARK_10_ALPHA},
};

// PlayCrackle() indexes this table with rand() % 6, which must match its length.
const CZephSoundFileName* const MODULE_CRACKLES[] = {&SOUND_SPARK_1, &SOUND_SPARK_2, &SOUND_SPARK_3,
                                                     &SOUND_SPARK_4, &SOUND_SPARK_5, &SOUND_SPARK_6};

constexpr int MODULE_MIN_SPARKS = 6;
constexpr int MODULE_EXTRA_SPARKS = 5;
constexpr int MODULE_LIGHT_LIFE_TIME = 140;

CZephBitmapMgr& MODULE_BitmapMgr()
{
    CZephBitmapMgr* bitmapMgr = CZephEngine::Instance()->GetBitmapMgr();
    WEXASSERT_MSG(bitmapMgr != nullptr, "m_BitmapMgr");
    return *bitmapMgr;
}
} // namespace

CZephSparkGenerator::CZephSparkGenerator(const std::string& a_Name) : CZephGO(a_Name)
{
    const SMODULE_FlarePair& pair = MODULE_FLARES[crt::rand() % 10];
    m_FlareBitmap = MODULE_BitmapMgr().GetOrAddBitmapFromFileName(*pair.m_Color);
    const CWexRCPointer<CZephBitmap> alpha = MODULE_BitmapMgr().GetOrAddBitmapFromFileName(*pair.m_Alpha);
    if (m_FlareBitmap.IsNotNull() && alpha.IsNotNull())
        m_FlareBitmap->SetAlphaBitmap(alpha);
}

CZephSparkGenerator::~CZephSparkGenerator()
{
    m_FlareBitmap = nullptr;
}

void CZephSparkGenerator::SetPosition(const kyVec3d& a_Position)
{
    m_Position = a_Position;
    PlaceFlare();
}

// Shifts the flare by -1 to just under 1 on each axis: a random 7500 gives 7500 x 0.0002 - 1 =
// 0.5. Rebuilding the whole vertex also restores the alpha of 255 that a flash may have lowered.
void CZephSparkGenerator::PlaceFlare()
{
    const float x = m_Position.X + ZephRandom10000() * 0.0002f - 1.0f;
    const float y = m_Position.Y + ZephRandom10000() * 0.0002f - 1.0f;
    const float z = m_Position.Z + ZephRandom10000() * 0.0002f - 1.0f;
    m_FlareVertex = {x, y, z, 0.0f, 0.0f, 255.0f, 255.0f, 255.0f, 255.0f};
}

void CZephSparkGenerator::SetLifeTime(int a_LifeTime)
{
    m_LifeTime = CZephLifeTime(a_LifeTime);
    // The plain number is kept beside the life time object because BurstSparks() passes it on to
    // the sparks.
    m_SparkLifeTime = a_LifeTime;
}

float CZephSparkGenerator::GetFlashAlpha(int a_FlareTime)
{
    const float seconds = static_cast<float>(a_FlareTime) / 1000.0f;
    // The rise and fall meet at 70 ms: 35 ms gives 127.5, 70 ms gives 255 and 105 ms gives 127.5
    // again. The 0.07 is half of FLASH_TIME in seconds, so the two must be changed together.
    if (a_FlareTime < FLASH_TIME / 2)
        return seconds / 0.07f * 255.0f;
    if (a_FlareTime <= FLASH_TIME)
        return (1.0f - (seconds - 0.07f) / 0.07f) * 255.0f;
    return 0.0f;
}

void CZephSparkGenerator::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    m_FlareTime += static_cast<float>(a_Elapsed);
    // Tested before the burst, so a generator whose life time is already over goes without
    // throwing anything.
    if (!m_LifeTime.IsAlive(a_Now))
    {
        ScheduleDestroy();
        return;
    }
    if (!m_BurstDone)
        Burst();
}

void CZephSparkGenerator::Burst()
{
    BurstSparks();
    LightUp();
    PlayCrackle();
    m_BurstDone = true;
    m_FlareShown = true;
    // The frame call has already added its elapsed time; zeroing the clock here makes the flash
    // start at the burst itself.
    m_FlareTime = 0.0f;
    PlaceFlare();
}

// Each further spark is less likely: the bound is drawn anew before every one.
void CZephSparkGenerator::BurstSparks()
{
    const OwnerPointer subLevel = GetSubLevel();
    // The first six sparks are certain. A seventh needs a remainder of at least 1 (4 in 5), an
    // eighth at least 2 (3 in 5), then 2 in 5 and 1 in 5, so all ten appear in 24 of 625 bursts.
    // Drawing the bound once before the loop would make 6 to 10 equally likely.
    for (int i = 0; i < MODULE_MIN_SPARKS + crt::rand() % MODULE_EXTRA_SPARKS; ++i)
    {
        kyVec3d velocity = ZephRandomDirection();
        // The direction has unit length, so this factor is the speed: 25 to just under 45, for
        // example 35 for a random 5000.
        kyVec3d_Scale(&velocity, 25.0f + ZephRandom10000() * 0.002f, &velocity);
        CZephSpark* spark = ZephNewSpark(m_Position, velocity);
        // Replaces the random life time that ZephNewSpark() has set, so the sparks of one burst
        // share the generator's own.
        spark->SetLifeTime(m_SparkLifeTime);
        spark->SetGravity(1.0f);
        spark->SetEnabled(true);
        subLevel->AddGameObject(spark);
    }
}

void CZephSparkGenerator::LightUp()
{
    auto* light = new CZephLight(CZephGO::MakeObjectName("Spark", "DynamicLight"));
    light->SetLifeTime(MODULE_LIGHT_LIFE_TIME);
    light->SetBasePosition(m_Position.X, m_Position.Y, m_Position.Z);
    light->SetPosition(m_Position);
    light->SetColor({252.0f, 250.0f, 219.0f, 255.0f});
    light->SetEnabled(true);
    light->SetRadiusAZ(35.0f, 100.0f);
    light->SetRadiusTime("aza", 0.14f, 1);
    light->SetColorAZ({247.0f, 244.0f, 25.0f, 100.0f}, {252.0f, 250.0f, 219.0f, 255.0f});
    light->SetColorTime("aza", 0.14f, 1);
    light->SetStoredFlag(false);
    light->SetStoredValue(nullptr);
    light->SetCastShadow(false);
    GetSubLevel()->AddGameObject(light);
}

// The sound plays on by itself; nothing plays while sound is off.
void CZephSparkGenerator::PlayCrackle()
{
    const CZephSoundFileName& crackle = *MODULE_CRACKLES[crt::rand() % 6];
    CZephEngine::Instance()->GetSoundSystem()->PlaySound(crackle, GetPosition(), false, true, 1.0f, 0.0f,
                                                         0.0f);
}

void CZephSparkGenerator::DoOnRender()
{
    if (!m_FlareShown)
        return;
    kyWorld* world = GetSubLevel()->GetKyrrexWorld();
    if (m_Flash)
    {
        const int time = static_cast<int>(m_FlareTime);
        // Past FLASH_TIME the flag drops but this call still adds the sprite, with alpha 0; the
        // next call returns at the top. Without m_Flash the flare stays at full alpha for as long
        // as the generator lives.
        m_FlareShown = time <= FLASH_TIME;
        m_FlareVertex.A = GetFlashAlpha(time);
    }
    kyWorld_AddOneFramePoly(world, &m_FlareVertex, 1, m_FlareBitmap->GetKyrrexBitmap(), KY_USERPOLY_SPRITE,
                            KY_USERPOLY_NO_ZWRITE, 0.15f + ZephRandom10000() * 0.000015f);
}

void CZephSparkGenerator::DoOnSubLevelChange(OwnerPointer /*a_Old*/, OwnerPointer a_New)
{
    // Leaving a sub level needs no work here. Another generator may have drawn the same flare, so
    // a bitmap that the sub level already has is not added twice.
    if (a_New.IsNull() || a_New->GetBitmapHasBeenAdded(m_FlareBitmap))
        return;
    const bool result = a_New->AddBitmap(m_FlareBitmap);
    WEXASSERT(result);
}
