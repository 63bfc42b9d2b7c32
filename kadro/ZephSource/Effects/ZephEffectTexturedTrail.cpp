/*
 * Records a moving point as time-stamped segments and draws neighbouring pairs as quads turned to
 * the camera. The last segment is the live head, overwritten on each frame call, while those
 * before it stay fixed until rendering trims the faded ones. The sub level has to be joined before
 * frame and render calls, which both assert it, and left before destruction.
 */
#include "ZephEffectTexturedTrail.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "ZephBitmap.h"
#include "ZephBitmapMgr.h"
#include "ZephCamera.h"
#include "ZephClock.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephSubLevel.h"

#include "World/kyUser.h"

CZephAlphaBitmapFileName BITMAP_TRAIL_NEUTRAL_ALPHA(ZEPH_BITMAPS_FOLDER, "TrailNeutral_a.bmp");
CZeph3DBitmapFileName BITMAP_TRAIL_NEUTRAL(ZEPH_BITMAPS_FOLDER, "TrailNeutral.bmp",
                                           &BITMAP_TRAIL_NEUTRAL_ALPHA, false, 0, true);

namespace
{
// Quads at or below this alpha are not drawn.
constexpr float MODULE_MIN_ALPHA = 5.0f;
} // namespace

CZephEffectTexturedTrail::CZephEffectTexturedTrail(const std::string& a_Name) : m_Name(a_Name)
{
}

CZephEffectTexturedTrail::~CZephEffectTexturedTrail()
{
    if (m_SubLevel.IsNotNull())
        WexLogError(__FILE__, __LINE__, NotCalledMessage("~CZephEffectTexturedTrail"));
}

std::string CZephEffectTexturedTrail::NotCalledMessage(const char* a_Where) const
{
    return WexFormat("CZephEffectTexturedTrail::%s(): DoOnSubLevelChange() not called? ('%s')", a_Where,
                     m_Name.c_str());
}

const CZephEffectTexturedTrail::SSegment& CZephEffectTexturedTrail::GetSegment(int a_Index) const
{
    WEXASSERT(a_Index>=0 && a_Index<GetSegmentCount());
    return m_Segments[static_cast<size_t>(a_Index)];
}

void CZephEffectTexturedTrail::AddSegment(int a_Time, const kyVec3d& a_Position)
{
    if (GetSegmentCount() < 2)
        return;
    m_Segments.back() = {a_Position, a_Time};
    m_Segments.push_back({a_Position, a_Time});
}

void CZephEffectTexturedTrail::DoOnFrameCall(int a_Now, int /*a_Elapsed*/, const kyVec3d& /*a_OldPosition*/,
                                             const kyVec3d& a_NewPosition)
{
    WEXASSERT_MSG(m_SubLevel.IsNotNull(), NotCalledMessage("DoOnFrameCall"));
    const SSegment head{a_NewPosition, a_Now};
    if (m_Segments.empty())
    {
        // Two equal entries give a fixed start and a head from the first call on, which
        // GetPreviousSegment below relies on.
        m_Segments.assign(2, head);
        return;
    }
    m_Segments.back() = head;
    const SSegment& previous = GetPreviousSegment();
    // With a limit of 50 ms and a previous stamp of 1000, 1050 keeps the head and 1051 leaves it
    // behind. The return keeps the length rule from adding a second segment in the same call.
    if (m_SegmentTime > 0 && CZephClock::TimeDiff(a_Now, previous.m_Time) > m_SegmentTime)
    {
        m_Segments.push_back(head);
        return;
    }
    if (m_SegmentLength > 0.0f && kyVec3d_Distance(&head.m_Position, &previous.m_Position) > m_SegmentLength)
        m_Segments.push_back(head);
}

void CZephEffectTexturedTrail::DoOnSubLevelChange(SubLevelPointer a_OldSubLevel,
                                                  SubLevelPointer a_NewSubLevel)
{
    // Leaving comes before joining, so a direct move from one sub level to another passes the
    // assertion below.
    if (a_OldSubLevel.IsNotNull())
    {
        WEXASSERT_MSG((a_OldSubLevel==m_SubLevel) || (m_SubLevel.IsNull()), m_Name);
        m_SubLevel = nullptr;
    }
    if (a_NewSubLevel.IsNotNull())
    {
        WEXASSERT_MSG(m_SubLevel.IsNull() || m_SubLevel==a_NewSubLevel, m_Name);
        m_SubLevel = a_NewSubLevel;
    }
}

float CZephEffectTexturedTrail::GetQuadAlpha(int a_Now, int a_Time) const
{
    float fade = 255.0f;
    if (m_FadeTime != -1 && m_FadeTime != 0)
    {
        // With 300 ms, an age of 100 gives (1 - 1/3) * 255 = 170, and an m_Alpha of 127.5 halves
        // that to 85.
        const int age = CZephClock::TimeDiff(a_Now, a_Time);
        fade = age > m_FadeTime ? 0.0f
                                : (1.0f - static_cast<float>(age) / static_cast<float>(m_FadeTime)) * 255.0f;
    }
    return fade * m_Alpha / 255.0f;
}

void CZephEffectTexturedTrail::AddDefaultBitmap()
{
    if (m_Bitmap.IsNull())
    {
        CZephBitmapMgr* bitmapMgr = CZephEngine::Instance()->GetBitmapMgr();
        WEXASSERT_MSG(bitmapMgr != nullptr, "m_BitmapMgr");
        m_Bitmap = bitmapMgr->GetOrAddBitmapFromFileName(BITMAP_TRAIL_NEUTRAL);
    }
    if (m_SubLevel->GetBitmapHasBeenAdded(m_Bitmap))
        return;
    const bool result = m_SubLevel->AddBitmap(m_Bitmap);
    WEXASSERT(result);
}

void CZephEffectTexturedTrail::DoOnRender()
{
    WEXASSERT_MSG(m_SubLevel.IsNotNull(), NotCalledMessage("DoOnRender"));
    const int count = GetSegmentCount();
    if (count < 2)
        return;
    AddDefaultBitmap();
    const CZephEngine::CameraPointer camera = CZephEngine::Instance()->GetCurrentCamera();
    if (camera.IsNull())
        return;
    kyVec3d view;
    kyXForm3d_GetForward(&camera->GetXForm(), &view);
    kyWorld* world = m_SubLevel->GetKyrrexWorld();
    kyBitmap* bitmap = m_Bitmap.IsNotNull() ? m_Bitmap->GetKyrrexBitmap() : nullptr;
    // Ages count from the head's stamp and not from the clock, so a trail without frame calls
    // stops fading.
    const int now = GetLastSegment().m_Time;
    // Older end of the first quad drawn, or -1 when none is, and then nothing is trimmed. At 3
    // with eight segments, the erase below drops 0 and 1 and leaves six.
    int firstDrawn = -1;
    for (int i = 1; i < count; ++i)
    {
        const SSegment& a = m_Segments[static_cast<size_t>(i - 1)];
        const SSegment& b = m_Segments[static_cast<size_t>(i)];
        // The first quad is dated by its newer end and so has the same alpha as the second. With
        // two segments that end is the head at age 0, and the quad gets the full m_Alpha.
        const float alpha = GetQuadAlpha(now, i == 1 ? b.m_Time : a.m_Time);
        if (alpha <= MODULE_MIN_ALPHA)
            continue;
        kyVec3d along;
        kyVec3d_Subtract(&b.m_Position, &a.m_Position, &along);
        kyVec3d side;
        // Perpendicular to both the path and the view, so the ribbon turns its width to the
        // camera.
        kyVec3d_CrossProduct(&along, &view, &side);
        kyVec3d_Normalize(&side);
        kyVec3d_Scale(&side, m_HalfWidth, &side);
        const auto vertex = [&](const kyVec3d& a_Point, float a_Side, float a_U, float a_V)
        {
            kyVec3d point;
            kyVec3d_AddScaled(&a_Point, a_Side, &side, &point);
            return kyLVertex{point.X, point.Y, point.Z, a_U, a_V, m_Color.R, m_Color.G, m_Color.B, alpha};
        };
        // The corners go round the outline; U runs from 0 at the older end to 1 at the newer, so
        // each quad carries the whole bitmap.
        const kyLVertex quad[4] = {
            vertex(b.m_Position, -1.0f, 1.0f, 1.0f), vertex(b.m_Position, 1.0f, 1.0f, 0.0f),
            vertex(a.m_Position, 1.0f, 0.0f, 0.0f), vertex(a.m_Position, -1.0f, 0.0f, 1.0f)};
        kyWorld_AddOneFramePoly(world, quad, 4, bitmap, bitmap ? KY_USERPOLY_TEXTURED : KY_USERPOLY_GOURAUD,
                                KY_USERPOLY_NO_ZWRITE, 1.0f);
        if (firstDrawn < 0)
            firstDrawn = i - 1;
    }
    // Segment firstDrawn - 1 stays as the oldest.
    if (firstDrawn > 0 && count - firstDrawn > 2)
        m_Segments.erase(m_Segments.begin(), m_Segments.begin() + (firstDrawn - 1));
}
