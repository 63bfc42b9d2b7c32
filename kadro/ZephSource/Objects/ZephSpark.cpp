/*
 * Flies a streak's two ends and draws the quad between them. Each frame call fetches a missing
 * bitmap, checks the life time and then moves the ends through Move, which Update also uses to run
 * a spark ahead in fixed steps. Rendering reads the resulting head and tail, takes the colour from
 * the remaining life and submits a new polygon each time.
 */
#include "ZephSpark.h"

#include "WexAssert.h"
#include "ZephBitmap.h"
#include "ZephBitmapMgr.h"
#include "ZephBuiltinNames.h"
#include "ZephEngine.h"

#include "World/kyUser.h"

namespace
{
// Gravity takes this much upward speed a second of spark time, per gravity factor.
constexpr float MODULE_GRAVITY = 50.0f;

// The point moves with the old velocity before gravity changes it, so the path depends slightly on
// the step size. With upward speed 10, gravity 1 and time 0.035, the point rises 0.35 and the
// speed drops to 8.25.
void MODULE_Fly(kyVec3d& a_Point, kyVec3d& a_Velocity, float a_Gravity, float a_Time)
{
    kyVec3d_AddScaled(&a_Point, a_Time, &a_Velocity, &a_Point);
    a_Velocity.Y -= MODULE_GRAVITY * a_Gravity * a_Time;
}

kyLVertex MODULE_Vertex(const kyVec3d& a_Point, float a_Side, const kyVec3d& a_Axis, float a_U, float a_V,
                        const kyRGBA& a_Color)
{
    kyVec3d position;
    kyVec3d_AddScaled(&a_Point, a_Side, &a_Axis, &position);
    return {position.X, position.Y, position.Z, a_U, a_V, a_Color.R, a_Color.G, a_Color.B, a_Color.A};
}

// The unit vector across the streak of direction a_Direction.
kyVec3d MODULE_Side(const kyVec3d& a_Direction)
{
    // Crossing a nearly vertical direction with a vertical helper would leave almost no length to
    // normalize, so the Z axis takes over there. The sign follows the direction, so one comparison
    // covers both up and down.
    kyVec3d helper{0.0f, a_Direction.Y >= 0.0f ? 1.0f : -1.0f, 0.0f};
    if (kyVec3d_Compare(&helper, &a_Direction, 0.1f))
        helper = {0.0f, 0.0f, a_Direction.Z >= 0.0f ? 1.0f : -1.0f};
    kyVec3d side;
    kyVec3d_CrossProduct(&a_Direction, &helper, &side);
    kyVec3d_Normalize(&side);
    return side;
}
} // namespace

CZephSpark::CZephSpark(const std::string& a_Name) : CZephGO(a_Name), m_BitmapFileName(&BITMAP_SPARK)
{
}

CZephSpark::~CZephSpark() = default;

void CZephSpark::SetPosition(const kyVec3d& a_Position)
{
    m_Head = a_Position;
    m_Tail = a_Position;
}

void CZephSpark::SetColors(const kyRGBA& a_Start, const kyRGBA& a_End)
{
    m_ColorStart = a_Start;
    m_ColorEnd = a_End;
}

void CZephSpark::SetHead(const kyVec3d& a_Head, const kyVec3d& a_Velocity)
{
    m_Head = a_Head;
    m_HeadVelocity = a_Velocity;
}

void CZephSpark::SetTail(const kyVec3d& a_Tail, const kyVec3d& a_Velocity)
{
    m_Tail = a_Tail;
    m_TailVelocity = a_Velocity;
}

void CZephSpark::Move(float a_Seconds)
{
    // Scales flight and gravity but not the life time: 50 ms of game time move the spark by 0.035.
    const float time = a_Seconds * SPEED_FACTOR;
    MODULE_Fly(m_Head, m_HeadVelocity, m_Gravity, time);
    // The length is tested after the head's move, so the tail starts with the next call, even for
    // a trail length of 0. Once set, the flag stays set.
    if (!m_TailMoving)
        m_TailMoving = kyVec3d_Distance(&m_Head, &m_Tail) >= m_TrailLength;
    else
        MODULE_Fly(m_Tail, m_TailVelocity, m_Gravity, time);
}

// Whole steps are counted, so 120 ms take three steps and move the spark 150 ms ahead. Neither the
// life time nor m_HasMoved changes here; drawing still waits for a frame call.
bool CZephSpark::Update(int a_Duration)
{
    int counted = 0;
    for (int steps = 0; steps <= MAX_UPDATE_STEPS; ++steps)
    {
        if (a_Duration == ZEPHTIME_NONE ? m_TailMoving : counted >= a_Duration)
            return true;
        Move(UPDATE_STEP * 0.001f);
        counted += UPDATE_STEP;
    }
    return false;
}

kyRGBA CZephSpark::GetColor() const
{
    // With a quarter of the life left, a channel going from 200 to 100 stands at 125.
    const float f = m_LifeTime.GetFraction();
    const float g = 1.0f - f;
    return {m_ColorStart.R * f + m_ColorEnd.R * g, m_ColorStart.G * f + m_ColorEnd.G * g,
            m_ColorStart.B * f + m_ColorEnd.B * g, m_ColorStart.A * f + m_ColorEnd.A * g};
}

void CZephSpark::LoadBitmap()
{
    CZephBitmapMgr* bitmapMgr = CZephEngine::Instance()->GetBitmapMgr();
    WEXASSERT_MSG(bitmapMgr != nullptr, "m_BitmapMgr");
    m_Bitmap = bitmapMgr->GetOrAddBitmapFromFileName(*m_BitmapFileName);
    const OwnerPointer subLevel = GetSubLevel();
    // Sparks can share a bitmap, so it is added to the sub level only if it is not there yet.
    if (!subLevel->GetBitmapHasBeenAdded(m_Bitmap))
        subLevel->AddBitmap(m_Bitmap);
}

void CZephSpark::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    if (m_Bitmap.IsNull() && m_BitmapFileName != nullptr)
        LoadBitmap();
    if (!m_LifeTime.IsAlive(a_Now))
    {
        ScheduleDestroy();
        return;
    }
    WEXASSERT_MSG(a_Elapsed != ZEPHTIME_NONE, "a_Time != ZEPHTIME_NONE");
    Move(a_Elapsed * 0.001f);
    m_HasMoved = true;
}

void CZephSpark::DoOnRender()
{
    // Before the first move head and tail may coincide, leaving no direction for the quad.
    if (!m_HasMoved)
        return;
    const kyRGBA color = GetColor();
    kyVec3d direction;
    kyVec3d_Subtract(&m_Head, &m_Tail, &direction);
    kyVec3d_Normalize(&direction);
    const kyVec3d side = MODULE_Side(direction);
    // The corners run around the outline so that the edges do not cross. The tail uses half the
    // width to each side and the head the full width, so a width of 1 gives a streak 1 wide at the
    // tail and 2 at the head.
    const kyLVertex quad[4] = {
        MODULE_Vertex(m_Tail, m_Width * 0.5f, side, 1.0f, 1.0f, color),
        MODULE_Vertex(m_Tail, -m_Width * 0.5f, side, 1.0f, 0.0f, color),
        MODULE_Vertex(m_Head, -m_Width, side, 0.0f, 0.0f, color),
        MODULE_Vertex(m_Head, m_Width, side, 0.0f, 1.0f, color),
    };
    kyBitmap* bitmap = m_Bitmap.IsNotNull() ? m_Bitmap->GetKyrrexBitmap() : nullptr;
    kyWorld_AddOneFramePoly(GetSubLevel()->GetKyrrexWorld(), quad, 4, bitmap,
                            bitmap ? KY_USERPOLY_TEXTURED : KY_USERPOLY_GOURAUD, KY_USERPOLY_NO_ZWRITE, 1.0f);
}
