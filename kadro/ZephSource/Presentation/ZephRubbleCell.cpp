/*
 * Throws a burst of sprite particles into the sub level when the animation cell is executed. The
 * constructor fetches one bitmap, which the pieces share. Each execution draws a count and then
 * builds the pieces one by one, with random direction, speed, start point, life time and size
 * between the bounds held in the cell. Those bounds are read at execution, so a change affects
 * later bursts only. A finished piece belongs to the sub level of the game object passed in.
 */
#include "ZephRubbleCell.h"

#include "WexAssert.h"
#include "ZephBitmap.h"
#include "ZephBitmapMgr.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephRandom.h"
#include "ZephSpriteParticle.h"

#include "crt/Rand.h"

#include <algorithm>
#include <memory>

namespace
{
// A sign and a size of 2 to 16: two random numbers.
float MODULE_RandomComponent()
{
    const float sign = crt::rand() % 2 != 0 ? -1.0f : 1.0f;
    // The remainder is 0 to 14, so the size is at least 2 and the direction built from it has a
    // length to normalise.
    return sign * static_cast<float>(crt::rand() % 15 + 2);
}

float MODULE_Between(float a_Min, float a_Max)
{
    // A draw of 5000 between 2 and 6 gives 2 + 5000 * 4 * 0.0001 = 4.
    return a_Min + ZephRandom10000() * (a_Max - a_Min) * 0.0001f;
}
} // namespace

CZephRubbleCell::CZephRubbleCell(int a_StartTime, const std::string& a_GameObjectName,
                                 const kyVec3d& a_Origin, const CZeph3DBitmapFileName& a_FileName,
                                 const kyVec3d& a_Normal)
    : CZephAnimationCell(a_StartTime), m_Origin(a_Origin), m_Normal(a_Normal),
      m_GameObjectName(a_GameObjectName)
{
    CZephBitmapMgr* bitmapMgr = CZephEngine::Instance()->GetBitmapMgr();
    WEXASSERT_MSG(bitmapMgr != nullptr, "m_BitmapMgr");
    m_Bitmap = bitmapMgr->GetOrAddBitmapFromFileName(a_FileName);
}

CZephRubbleCell::~CZephRubbleCell()
{
    m_Bitmap = nullptr;
}

void CZephRubbleCell::SetSizeMin(float a_Size)
{
    WEXASSERT(a_Size >= 0);
    m_SizeMin = a_Size;
}

void CZephRubbleCell::SetSizeMax(float a_Size)
{
    WEXASSERT(a_Size >= 0);
    m_SizeMax = a_Size;
}

void CZephRubbleCell::DoExecute(int /*a_Time*/, int /*a_Step*/, bool /*a_First*/, CZephGO* a_GameObject)
{
    CZephGO* go = a_GameObject;
    // The cell is tied to one object by name and must be executed with that one.
    WEXASSERT(go != 0 && go->GetName()==m_GameObjectName);
    const int count = DrawCount();
    for (int i = 0; i < count; ++i)
        Throw(*go);
}

int CZephRubbleCell::DrawCount() const
{
    if (m_CountMin == m_CountMax)
        return m_CountMin;
    // The bounds may be given in either order, and both can be drawn: 5 and 3 give 3 + (0 to 2).
    const int low = std::min(m_CountMin, m_CountMax);
    const int high = std::max(m_CountMin, m_CountMax);
    return low + crt::rand() % (high - low + 1);
}

void CZephRubbleCell::Throw(CZephGO& a_Go) const
{
    kyVec3d direction;
    direction.X = MODULE_RandomComponent();
    // The larger Y leans the directions towards the vertical.
    direction.Y = MODULE_RandomComponent() * 1.5f;
    direction.Z = MODULE_RandomComponent();
    kyVec3d_Normalize(&direction);
    kyVec3d velocity;
    // The direction has length 1 by now, so the speed alone sets how fast the piece flies.
    kyVec3d_Scale(&direction, MODULE_Between(m_SpeedMin, m_SpeedMax), &velocity);
    // A piece flying against the normal is turned right round, which keeps its speed and sends it
    // to the normal's side.
    if (kyVec3d_DotProduct(&velocity, &m_Normal) < 0.0f)
        kyVec3d_Negate(&velocity);
    auto piece = std::make_unique<CZephSpriteParticle>(CZephGO::MakeNumberedName("particle"), nullptr);
    // The start box is relative to the origin, with a separate draw for each axis.
    const float x = m_Origin.X + m_SpawnMin.X + ZephRandom10000() * (m_SpawnMax.X - m_SpawnMin.X) * 0.0001f;
    const float y = m_Origin.Y + m_SpawnMin.Y + ZephRandom10000() * (m_SpawnMax.Y - m_SpawnMin.Y) * 0.0001f;
    const float z = m_Origin.Z + m_SpawnMin.Z + ZephRandom10000() * (m_SpawnMax.Z - m_SpawnMin.Z) * 0.0001f;
    piece->SetPosition({x, y, z});
    piece->SetVelocity(velocity);
    piece->m_Gravity = m_Gravity;
    piece->SetBitmap(m_Bitmap);
    piece->SetLifeTime(static_cast<int>(
        MODULE_Between(static_cast<float>(m_LifeTimeMin), static_cast<float>(m_LifeTimeMax))));
    piece->SetEnabled(true);
    piece->SetSize(MODULE_Between(m_SizeMin, m_SizeMax));
    piece->m_SizeStartPercent = m_SizeStartPercent;
    piece->m_SizeEndPercent = m_SizeEndPercent;
    piece->m_AlphaStartPercent = m_AlphaStartPercent;
    piece->m_AlphaEndPercent = m_AlphaEndPercent;
    // The piece is handed over fully set up, and the smart pointer gives up ownership here.
    a_Go.GetSubLevel()->AddGameObject(piece.release());
}
