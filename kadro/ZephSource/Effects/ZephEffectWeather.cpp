/*
 * Keeps a fixed pool of raindrops falling around the camera and times lightning flashes. On each
 * frame call an active drop moves, while an inactive one is placed anew above its floor; a drop
 * that has sunk far enough below that floor becomes inactive and is placed again on the next call.
 * Placing needs the object's sub level for its collision tests. The lightning timer runs apart
 * from the drops, on pauses that the factory has corrected in the entity record.
 */
#include "ZephEffectWeather.h"

#include "KdRandom.h"
#include "WexAssert.h"
#include "WexCompare.h"
#include "WexFormat.h"
#include "ZephBitmap.h"
#include "ZephClock.h"
#include "ZephEffectBitmap.h"
#include "ZephEffectCamera.h"
#include "ZephEffectQuery.h"
#include "ZephFileSystem.h"
#include "ZephSeconds.h"

#include "crt/Rand.h"

#include <cmath>

const CEntityName ENTITY_EFFECT_WEATHER("EffectWeatherEntity");
CZephAlphaBitmapFileName BITMAP_SPLASH_ALPHA(ZEPH_BITMAPS_FOLDER, "Splash_a.bmp");
CZeph3DBitmapFileName BITMAP_SPLASH(ZEPH_BITMAPS_FOLDER, "Splash.bmp", &BITMAP_SPLASH_ALPHA, false, 0, true);
CZephAlphaBitmapFileName BITMAP_LIGHTNING_ALPHA(ZEPH_BITMAPS_FOLDER, "Lightning_a.bmp");
CZeph3DBitmapFileName BITMAP_LIGHTNING(ZEPH_BITMAPS_FOLDER, "Lightning.bmp", &BITMAP_LIGHTNING_ALPHA, false,
                                       0, true);

namespace
{
constexpr const char* MODULE_WHERE = "CZephEffectWeather::CreateFromEntity()";

std::string MODULE_Text(const char* a_Text)
{
    return a_Text ? a_Text : "";
}

bool MODULE_Is(const std::string& a_Command, const char* a_Name)
{
    return WexCompareNoCase(a_Command, a_Name) == CR_EQUAL;
}

// (j + 1)², the scale of ring j.
float MODULE_RingScale(int a_Ring)
{
    return static_cast<float>((a_Ring + 1) * (a_Ring + 1));
}
} // namespace

CZephGO* CZephEffectWeather::CreateFromEntity(SZephEffectWeatherEntity* a_Entity)
{
    WEXASSERT(a_Entity != nullptr);
    auto* weather = new CZephEffectWeather(MakeObjectName(a_Entity->m_Name, "EffectWeather"), a_Entity);
    for (int i = 0; i < RINGS; ++i)
        weather->m_RaindropBitmaps[i] =
            ZephEffectBitmap(WexFormat("Raindrop%d.bmp", i + 1), WexFormat("Raindrop%d_a.bmp", i + 1));
    weather->m_LightningBitmap = ZephEffectBitmap("Lightning.bmp", "Lightning_a.bmp");
    weather->SetWexName(MODULE_Text(a_Entity->m_Name));
    weather->SetGroupName(MODULE_Text(a_Entity->m_Group));
    weather->SetEnabled(a_Entity->m_Enabled != 0);
    // The negated test also catches NaN. A minimum of 8 with a maximum of 3 becomes 5 and 10; the
    // record itself is corrected because UpdateLightning reads the pauses from it.
    if (!(a_Entity->m_PauseMax >= a_Entity->m_PauseMin && ZephIsSeconds(a_Entity->m_PauseMin) &&
          ZephIsSeconds(a_Entity->m_PauseMax)))
    {
        weather->ReportError(WexFormat("%s : Invalid Min/Max thunder delay value", MODULE_WHERE));
        a_Entity->m_PauseMin = 5.0f;
        a_Entity->m_PauseMax = 10.0f;
    }
    if (a_Entity->m_Type != 1)
    {
        weather->ReportError(WexFormat("%s : Invalid Type value", MODULE_WHERE));
        a_Entity->m_Type = 1;
    }
    return weather;
}

CZephEffectWeather::CZephEffectWeather(const std::string& a_Name, const SZephEffectWeatherEntity* a_Entity)
    : CZephGO(a_Name), m_Entity(a_Entity)
{
    // Running through 360 makes that a valid index, which PlaceDrop needs for 360 - m_ColumnAngle
    // at an angle of 0.
    for (int degrees = 0; degrees <= 360; ++degrees)
    {
        const float angle = static_cast<float>(degrees) * 0.017453292f;
        m_Cos[degrees] = std::cos(angle);
        m_Sin[degrees] = std::sin(angle);
    }
}

CZephEffectWeather::~CZephEffectWeather() = default;

// a_Degrees has to lie in 0 to 360, the range of the tables. 90 turns (1, 0, 0) into (0, 0, 1),
// and Y stays as it is.
kyVec3d CZephEffectWeather::RotateAboutY(const kyVec3d& a_Vector, int a_Degrees) const
{
    const float c = m_Cos[a_Degrees];
    const float s = m_Sin[a_Degrees];
    return {a_Vector.X * c - a_Vector.Z * s, a_Vector.Y, a_Vector.Z * c + a_Vector.X * s};
}

bool CZephEffectWeather::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender,
                                     const CWSArgs& a_Arguments)
{
    const bool enable = MODULE_Is(a_Command, "enable");
    if (enable || MODULE_Is(a_Command, "disable"))
    {
        SetEnabled(enable);
        return true;
    }
    return CZephGO::DoOnCommand(a_Command, a_Sender, a_Arguments);
}

void CZephEffectWeather::DoOnSubLevelChange(OwnerPointer /*a_Old*/, OwnerPointer a_New)
{
    if (a_New.IsNull())
        return;
    for (const CWexRCPointer<CZephBitmap>& bitmap : m_RaindropBitmaps)
        if (bitmap.IsNotNull() && !a_New->GetBitmapHasBeenAdded(bitmap))
            a_New->AddBitmap(bitmap);
}

void CZephEffectWeather::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    if (m_Entity->m_Lightning != 0)
        UpdateLightning(a_Now);
    const kyXForm3d& camera = ZephEffectCameraXForm();
    kyVec3d forward, left;
    kyXForm3d_GetForward(&camera, &forward);
    kyXForm3d_GetLeft(&camera, &left);
    // The squared horizontal length of the view, taken before Y is overwritten: 1 when looking
    // level, 0.64 at Y = 0.6, 0 straight down.
    const float horizontal = 1.0f - forward.Y * forward.Y;
    // With Y at -1, PlaceDrop's reference point sinks below the eye by d * a_Horizontal.
    forward.Y = -1.0f;
    for (int c = 0; c < COLUMNS; ++c)
        for (int j = 0; j < RINGS; ++j)
            for (int k = 0; k < DROPS_PER_CELL; ++k)
            {
                SZephRainDrop& drop = m_Drops[(c * RINGS + j) * DROPS_PER_CELL + k];
                if (drop.m_Active)
                    MoveDrop(drop, a_Elapsed);
                else
                    PlaceDrop(drop, c, j, camera.Translation, forward, left, horizontal);
            }
}

// A delay is drawn when a flash fires, and its end is fixed on the next call. Flashes come in
// groups of four: after a long pause the count goes 1, 2, 3 with delays of 75 ms, and the fourth
// flash resets it and draws the next long pause.
void CZephEffectWeather::UpdateLightning(int a_Now)
{
    bool fire = false;
    if (m_FlashDelay == ZEPHTIME_NONE)
        fire = true;
    else if (m_FlashEndTime == -1)
        m_FlashEndTime = a_Now + m_FlashDelay;
    else
        fire = a_Now > m_FlashEndTime;
    if (!fire)
        return;
    m_Flash = true;
    if (m_FlashCount > 2)
    {
        m_FlashCount = 0;
        const float r = static_cast<float>(crt::rand() % 10000);
        // With pauses of 5 and 10 seconds, r = 5000 gives 2500 + 5000 = 7500 ms.
        m_FlashDelay = static_cast<int>(r * (m_Entity->m_PauseMax - m_Entity->m_PauseMin) * 0.1f +
                                        m_Entity->m_PauseMin * 1000.0f);
        WEXASSERT_MSG((m_FlashDelay == ZEPHTIME_NONE) || (m_FlashDelay >= 0),
                      "(a_LifeTime == ZEPHTIME_NONE ) || ( a_LifeTime >= 0 )");
    }
    else
    {
        ++m_FlashCount;
        m_FlashDelay = 75;
    }
    m_FlashEndTime = -1;
}

void CZephEffectWeather::PlaceDrop(SZephRainDrop& a_Drop, int a_Column, int a_Ring, const kyVec3d& a_Eye,
                                   const kyVec3d& a_Forward, const kyVec3d& a_Left, float a_Horizontal)
{
    const float scale = MODULE_RingScale(a_Ring);
    const float d = 32.0f * scale;
    const kyVec3d direction = a_Column == 0   ? RotateAboutY(a_Forward, 360 - m_ColumnAngle)
                              : a_Column == 2 ? RotateAboutY(a_Forward, m_ColumnAngle)
                                              : a_Forward;
    kyVec3d q;
    kyVec3d_AddScaled(&a_Eye, d * a_Horizontal, &direction, &q);
    q.X += KdRandomRange(-0.3f * d, 0.3f * d) * a_Left.X;
    q.Z += KdRandomRange(-0.3f * d, 0.3f * d) * a_Left.Z;
    // The lowest floor the drop can get; only a crossing above it replaces it, and the higher of
    // the two probes wins.
    float floor = q.Y;
    bool hit = false;
    kyVec3d normal{};
    for (const float side : {1.0f, -1.0f})
    {
        kyVec3d probe;
        kyVec3d_AddScaled(&q, side * 3.0f * scale, &a_Left, &probe);
        CZephCollision query(GetSubLevel());
        ZephQueryAllSurfaces(query);
        // The probe starts at the height of the entity's origin, so that height decides which
        // surfaces can catch the rain.
        if (!query.Test({probe.X, m_Entity->m_Origin.Y, probe.Z}, {probe.X, probe.Y - 10.0f, probe.Z}))
            continue;
        const kyVec3d crossing = ZephQueryCrossing(query);
        if (crossing.Y > floor)
        {
            floor = crossing.Y;
            hit = true;
            normal = query.m_Result.PlaneNormal;
        }
    }
    const float ring = static_cast<float>(a_Ring);
    a_Drop.m_Floor = floor;
    // Ring 0 starts 53 to 96 above the floor, ring 2 61 to 352.
    a_Drop.m_Position = {q.X, floor + KdRandomRange(4.0f * ring + 53.0f, 32.0f * (4.0f * ring + 3.0f)), q.Z};
    // A limit of 0.7 admits ground tilted up to about 45 degrees.
    if (hit && normal.Y > 0.7f)
    {
        a_Drop.m_Normal = normal;
        a_Drop.m_Splash = true;
    }
    a_Drop.m_Active = true;
    a_Drop.m_Ring = a_Ring;
}

void CZephEffectWeather::MoveDrop(SZephRainDrop& a_Drop, int a_Elapsed)
{
    WEXASSERT_MSG(a_Elapsed != ZEPHTIME_NONE, "a_Time != ZEPHTIME_NONE");
    kyVec3d_AddScaled(&a_Drop.m_Position, CZephClock::ToSeconds(a_Elapsed), &a_Drop.m_Velocity,
                      &a_Drop.m_Position);
    const float scale = MODULE_RingScale(a_Drop.m_Ring);
    // In ring 1, with m_StreakFactor at 2, the position must be more than 2 * 3 * 4 = 24 below the
    // floor before the drop ends.
    if (!(a_Drop.m_Position.Y + m_StreakFactor * 3.0f * scale < a_Drop.m_Floor))
        return;
    a_Drop.m_Active = false;
    // Lifted back above the floor before Splash receives the drop, by 11 in ring 2.
    a_Drop.m_Position.Y = a_Drop.m_Floor + 4.0f * static_cast<float>(a_Drop.m_Ring) + 3.0f;
    // About one drop in ten splashes, and only in rings 0 to 2 on ground flat enough.
    if (a_Drop.m_Ring <= 2 && crt::rand() % 10 + 1 == 4 && a_Drop.m_Splash)
        Splash(a_Drop);
    // PlaceDrop sets this flag but does not clear it, so without the reset a drop would carry it
    // to its next, perhaps steep, floor.
    a_Drop.m_Splash = false;
}
