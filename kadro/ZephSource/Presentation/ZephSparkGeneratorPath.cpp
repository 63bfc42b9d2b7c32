/*
 * Flies a spark along a jagged line made of short straight segments. Each frame call lets gravity
 * work on the flight velocity and, when the segment's time is over, starts another: a burst of
 * sparks, perhaps a crackle, a new look, bitmap and direction, and a new point on the trail.
 * m_FlightVelocity holds the overall course and m_SegmentVelocity the present straight piece,
 * which is drawn around that course. The sprite base does the rest of the frame and the drawing.
 */
#include "ZephSparkGeneratorPath.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephBitmap.h"
#include "ZephBitmapMgr.h"
#include "ZephBuiltinNames.h"
#include "ZephEffectTexturedTrail.h"
#include "ZephEngine.h"
#include "ZephRandom.h"
#include "ZephSoundSystem.h"
#include "ZephSpark.h"
#include "ZephSparks.h"

#include "crt/Rand.h"

namespace
{
struct SMODULE_Look
{
    const CZeph3DBitmapFileName* m_Color;
    const CZephAlphaBitmapFileName* m_Alpha;
};

// StartSegment picks from these with "% 6", so that number must change with the table.
const SMODULE_Look MODULE_LOOKS[] = {
    {&BITMAP_SPARK_01, &BITMAP_SPARK_01_ALPHA}, {&BITMAP_SPARK_04, &BITMAP_SPARK_04_ALPHA},
    {&BITMAP_SPARK_05, &BITMAP_SPARK_05_ALPHA}, {&BITMAP_SPARK_07, &BITMAP_SPARK_07_ALPHA},
    {&BITMAP_SPARK_08, &BITMAP_SPARK_08_ALPHA}, {&BITMAP_SPARK_09, &BITMAP_SPARK_09_ALPHA},
};

const CZephSoundFileName* const MODULE_CRACKLES[] = {&SOUND_SPARK_1, &SOUND_SPARK_2, &SOUND_SPARK_3,
                                                     &SOUND_SPARK_4, &SOUND_SPARK_5, &SOUND_SPARK_6};

// Of 20 draws, the first six crackle.
constexpr int MODULE_CRACKLE_CHANCES = 20;
constexpr float MODULE_SPARK_SPEED = 60.0f;

CZephBitmapMgr& MODULE_BitmapMgr()
{
    CZephBitmapMgr* bitmapMgr = CZephEngine::Instance()->GetBitmapMgr();
    WEXASSERT_MSG(bitmapMgr != nullptr, "m_BitmapMgr");
    return *bitmapMgr;
}
} // namespace

CZephSparkGeneratorPath::CZephSparkGeneratorPath(const std::string& a_Name, float a_X, float a_Y, float a_Z)
    : CZephSpriteParticle(a_Name, nullptr)
{
    // The base was given no bitmap, so the first look is set here. The sizes and alphas below hold
    // until the first StartSegment replaces them.
    TakeBitmap(0);
    SetSize(0.25f + ZephRandom10000() * 0.00003f);
    SetPositionXYZ(a_X, a_Y, a_Z);
    SetLifeTime(1000);
    m_SizeStartPercent = 80.0f + ZephRandom10000() * 0.001f;
    m_SizeEndPercent = 50.0f + ZephRandom10000() * 0.002f;
    m_AlphaStartPercent = 80.0f + ZephRandom10000() * 0.001f;
    m_AlphaEndPercent = 40.0f + ZephRandom10000() * 0.002f;
    // Must come before GetTexturedTrail, whose result is dereferenced at once.
    EnableTexturedTrail(true);
    CZephEffectTexturedTrail& trail = *GetTexturedTrail();
    trail.m_Color = {250.0f, 250.0f, 200.0f, 180.0f};
    trail.SetHalfWidth(0.64f);
    trail.m_SegmentLength = 16.0f;
    trail.m_FadeTime = 300;
    trail.SetBitmap(MODULE_BitmapMgr().GetOrAddBitmapFromFile("ririziv_trail3.bmp"));
}

CZephSparkGeneratorPath::~CZephSparkGeneratorPath()
{
    m_Bitmap = nullptr;
}

// a_Number is a plain index from 0 to 5 and is not checked. The alpha bitmap is attached to the
// bitmap got from the manager before the sprite receives it.
void CZephSparkGeneratorPath::TakeBitmap(int a_Number)
{
    const SMODULE_Look& look = MODULE_LOOKS[a_Number];
    m_Bitmap = MODULE_BitmapMgr().GetOrAddBitmapFromFileName(*look.m_Color);
    const CWexRCPointer<CZephBitmap> alpha = MODULE_BitmapMgr().GetOrAddBitmapFromFileName(*look.m_Alpha);
    if (m_Bitmap.IsNotNull() && alpha.IsNotNull())
        m_Bitmap->SetAlphaBitmap(alpha);
    SetBitmap(m_Bitmap);
}

void CZephSparkGeneratorPath::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    // Gravity 9.8 x 32 takes 313.6 from the vertical speed each second, 31.36 in a frame of 100
    // ms. The running segment stays straight; the fall shows in the next direction drawn.
    m_FlightVelocity.Y -= CZephClock::ToSeconds(a_Elapsed) * m_FlightGravity * 32.0f;
    const bool running = m_SegmentLifeTime.IsAlive(a_Now);
    // A segment time of ZEPHTIME_NONE starts a segment whatever IsAlive returned.
    if (!running || m_SegmentLifeTime.GetLifeTime() == ZEPHTIME_NONE)
        StartSegment(a_Now);
    CZephSpriteParticle::DoOnFrameCall(a_Now, a_Elapsed);
    // Set after the base's frame call, so the segment's velocity replaces whatever that call left.
    SetVelocity(m_SegmentVelocity);
}

void CZephSparkGeneratorPath::StartSegment(int a_Now)
{
    // An unknown type is reported, but the segment still starts.
    if (m_Type != 1)
        ReportError(WexFormat("Unknown type %d", m_Type));
    ++m_SegmentCount;
    BurstSparks();
    PlayCrackle();
    TakeNewLook();
    TakeNewDirection();
    TakeBitmap(crt::rand() % 6);
    // The draw is in ten-thousandths, so x 0.1 gives milliseconds: with 0.1 and 0.13 s, a draw of
    // 5050 adds 15.15 to 100 and is cut to 115 ms.
    m_SegmentLifeTime = CZephLifeTime(static_cast<int>(
        ZephRandom10000() * (m_SegmentTimeMax - m_SegmentTimeMin) * 0.1f + m_SegmentTimeMin * 1000.0f));
    if (CZephEffectTexturedTrail* trail = GetTexturedTrail())
        trail->AddSegment(a_Now, GetPosition());
}

// 10 to 20 sparks, each further one less likely: the bound is drawn anew before each.
void CZephSparkGeneratorPath::BurstSparks()
{
    const OwnerPointer subLevel = GetSubLevel();
    // The bound is 10 to 20, so the first ten sparks are certain; the eleventh passes in 10 of 11
    // cases, the twentieth in 1 of 11.
    for (int i = 0; i < crt::rand() % 11 + 10; ++i)
    {
        kyVec3d velocity = ZephRandomDirection();
        kyVec3d_Scale(&velocity, MODULE_SPARK_SPEED, &velocity);
        CZephSpark* spark = ZephNewSpark(GetPosition(), velocity);
        spark->SetLifeTime(static_cast<int>(300.0f + ZephRandom10000() * 0.02f));
        spark->SetGravity(1.5f);
        spark->SetEnabled(true);
        subLevel->AddGameObject(spark);
    }
}

void CZephSparkGeneratorPath::PlayCrackle()
{
    // One draw decides both whether and what: 3 plays SOUND_SPARK_4, while 6 to 19 stay silent.
    const int k = crt::rand() % MODULE_CRACKLE_CHANCES;
    if (k < 6)
        CZephEngine::Instance()->GetSoundSystem()->PlaySound(*MODULE_CRACKLES[k], GetPosition(), false, true,
                                                             1.0f, 0.0f, 0.0f);
}

void CZephSparkGeneratorPath::TakeNewLook()
{
    m_SizeStartPercent = 100.0f;
    SetSize(0.3f + ZephRandom10000() * 0.00002f);
    m_SizeEndPercent = ZephRandom10000() * 0.001f;
    m_AlphaStartPercent = 60.0f + ZephRandom10000() * 0.002f;
    m_AlphaEndPercent = ZephRandom10000() * 0.002f;
}

// Within 90 degrees of the flight, at its speed.
void CZephSparkGeneratorPath::TakeNewDirection()
{
    // A copy is normalized, so the flight keeps its speed.
    kyVec3d flight = m_FlightVelocity;
    const float speed = kyVec3d_Normalize(&flight);
    kyVec3d segment = ZephRandomDirection();
    // A direction pointing backwards is reversed, not drawn again: for a flight of (0, 0, 100),
    // the draw (0.6, 0, -0.8) has dot product -0.8 and becomes (-60, 0, 80).
    kyVec3d_Scale(&segment, kyVec3d_DotProduct(&segment, &flight) >= 0.0f ? speed : -speed, &segment);
    m_SegmentVelocity = segment;
}

void CZephSparkGeneratorPath::DoOnRender()
{
    // Until the first frame call no segment has begun, so nothing is drawn.
    if (GetFirstFrameCallTime() != ZEPHTIME_NONE)
        CZephSpriteParticle::DoOnRender();
}
