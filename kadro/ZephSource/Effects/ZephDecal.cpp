/*
 * Builds decals from entity records and keeps their state between frames. Most setters only store
 * a value and raise a flag: a new origin or mode asks for placement, while a new size, turn,
 * normal or scale asks for new corners, and both wait for the next render. Colours given to
 * SetColour go into the four vertices at once. The frame call first registers a changed bitmap
 * with the sub level, then moves the fades on and last ends a limited life.
 */
#include "ZephDecal.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephBitmapMgr.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"

const CEntityName ENTITY_EFFECT_DECAL("EffectDecalEntity");

namespace
{
constexpr const char* MODULE_FALLBACK_BITMAP = "smoke_green.bmp";

// Entity texts may be null, and constructing a std::string from a null pointer is undefined, so
// null becomes an empty text.
std::string MODULE_Text(const char* a_Text)
{
    return a_Text ? a_Text : "";
}

// The bitmap of a bare name from the bitmap manager, loaded when missing; null (reported
// by the loader) when the file cannot be read.
CWexRCPointer<CZephBitmap> MODULE_GetBitmap(const std::string& a_Name)
{
    CZephBitmapMgr* bitmapMgr = CZephEngine::Instance()->GetBitmapMgr();
    const CWexRCPointer<CZephBitmap> found = bitmapMgr->FindBitmap(a_Name);
    return found.IsNotNull() ? found : bitmapMgr->AddBitmapFromFile(a_Name);
}

// The placement the entity asks for; a bad one is reported and becomes the floor.
int MODULE_Placement(CZephDecal& a_Decal, const SZephEffectDecalEntity& a_Entity)
{
    switch (a_Entity.m_Placement)
    {
    case CZephDecal::PLACE_AT_ORIGIN:
    {
        if (!a_Entity.m_NormalPoint)
        {
            a_Decal.ReportError("Missing OriginNormal");
            return CZephDecal::PLACE_FLOOR;
        }
        // The normal is the direction from the decal's origin to the other entity's. With origin
        // (0, 10, 0) and point (0, 50, 0) the difference is (0, 40, 0), which SetNormal shortens
        // to (0, 1, 0).
        kyVec3d normal;
        kyVec3d_Subtract(a_Entity.m_NormalPoint, &a_Entity.m_Origin, &normal);
        a_Decal.SetNormal(normal);
        return CZephDecal::PLACE_AT_ORIGIN;
    }
    case CZephDecal::PLACE_FLOOR:
    case CZephDecal::PLACE_CEILING:
    case CZephDecal::PLACE_NEAREST_WALL:
        return a_Entity.m_Placement;
    default:
        a_Decal.ReportError(WexFormat("Invalid value for OriginPlacement: %d", a_Entity.m_Placement));
        return CZephDecal::PLACE_FLOOR;
    }
}

// The bitmap with its alpha twin or colour key as the entity asks.
// A missing or unsafe bitmap name is reported and the fallback is written into the record.
CWexRCPointer<CZephBitmap> MODULE_EntityBitmap(const CZephDecal& a_Decal, SZephEffectDecalEntity& a_Entity)
{
    const std::string name = MODULE_Text(a_Entity.m_BitmapFileName);
    if (name.empty())
    {
        a_Decal.ReportError("Invalid bitmapfilename (NULL)");
        // The fallback has to go into the record, because the lookup below reads the record again
        // and not the local name, which still holds the rejected text.
        a_Entity.m_BitmapFileName = MODULE_FALLBACK_BITMAP;
    }
    else if (!ZephIsBareFileName(name))
    {
        a_Decal.ReportError(WexFormat("Invalid bitmapfilename (%s)", name.c_str()));
        a_Entity.m_BitmapFileName = MODULE_FALLBACK_BITMAP;
    }
    const CWexRCPointer<CZephBitmap> bitmap = MODULE_GetBitmap(a_Entity.m_BitmapFileName);
    CWexRCPointer<CZephBitmap> alpha;
    const std::string alphaName = MODULE_Text(a_Entity.m_AlphaBitmapFileName);
    if (!alphaName.empty())
    {
        if (ZephIsBareFileName(alphaName))
            alpha = MODULE_GetBitmap(alphaName);
        else
            a_Decal.ReportError(WexFormat("Invalid alpha bitmapfilename (%s)", alphaName.c_str()));
    }
    // Both bitmaps must have loaded. When the alpha file fails, this is false and a colour key in
    // the same record is still applied below.
    const bool hasAlpha = bitmap.IsNotNull() && alpha.IsNotNull();
    if (hasAlpha)
        bitmap->SetAlphaBitmap(alpha);
    if (a_Entity.m_ColorKey != 0)
    {
        // The alpha twin wins: a colour key beside it is reported and dropped.
        if (hasAlpha)
            a_Decal.ReportError("Can't have both alphabitmap and colorkey");
        else if (bitmap.IsNotNull())
            bitmap->SetColorKey(true, 255, true);
    }
    return bitmap;
}
} // namespace

CZephGO* CZephDecal::CreateFromEntity(SZephEffectDecalEntity* a_Entity)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_Entity != nullptr);
    auto* decal = new CZephDecal(MakeObjectName(a_Entity->m_Name, "DecalEntity"));
    decal->SetWexName(MODULE_Text(a_Entity->m_Name));
    decal->SetGroupName(MODULE_Text(a_Entity->m_GroupName));
    decal->SetEnabled(a_Entity->m_Enabled != 0);
    // MODULE_Placement also sets the normal for PLACE_AT_ORIGIN. A record with that mode and
    // origin (0, 0, 0) equals the defaults, so SetPlacement returns early, yet m_PlacementNeeded
    // starts as true and the first render still places the decal.
    decal->SetPlacement(MODULE_Placement(*decal, *a_Entity), a_Entity->m_Origin);
    decal->SetWidth(a_Entity->m_Width);
    decal->SetHeight(a_Entity->m_Height);
    // 0.083333336 is 1/12 and 6.2831855 a full turn in radians, so a record value of 3 gives a
    // quarter turn, about 1.5708.
    decal->SetRotation(a_Entity->m_Rotation * 0.083333336f * 6.2831855f);
    decal->SetSurfaceDistance(a_Entity->m_SurfaceDistance);
    decal->SetColour(a_Entity->m_Color[0], a_Entity->m_Color[1], a_Entity->m_Color[2], a_Entity->m_Alpha);
    decal->SetBitmap(MODULE_EntityBitmap(*decal, *a_Entity));
    return decal;
}

CZephDecal::CZephDecal(const std::string& a_Name) : CZephGO(a_Name)
{
    // The vertices start zeroed. Without this copy a decal that never gets SetColour would keep
    // zero colour and zero alpha in its corners.
    UpdateVertexColours();
}

CZephDecal::~CZephDecal()
{
    m_Bitmap = nullptr;
}

void CZephDecal::SetPlacement(int a_Positioning, const kyVec3d& a_Origin)
{
    // Unchanged values leave the flag alone, since a placement can cost up to eight collision
    // queries. Callers may therefore set the same position every frame.
    if (a_Positioning == m_Positioning && a_Origin.X == m_Origin.X && a_Origin.Y == m_Origin.Y &&
        a_Origin.Z == m_Origin.Z)
        return;
    m_Positioning = a_Positioning;
    m_Origin = a_Origin;
    m_PlacementNeeded = true;
}

void CZephDecal::SetPosition(const kyVec3d& a_Position)
{
    SetPlacement(m_Positioning, a_Position);
}

void CZephDecal::SetNormal(const kyVec3d& a_Normal)
{
    m_Normal = a_Normal;
    kyVec3d_Normalize(&m_Normal);
    // Only the corners depend on the normal, so the placed position stays and no new search is
    // asked for.
    m_VerticesDirty = true;
}

void CZephDecal::SetWidth(float a_Width)
{
    m_Width = a_Width;
    m_VerticesDirty = true;
}

void CZephDecal::SetHeight(float a_Height)
{
    m_Height = a_Height;
    m_VerticesDirty = true;
}

void CZephDecal::SetRotation(float a_Rotation)
{
    m_Rotation = a_Rotation;
    m_VerticesDirty = true;
}

void CZephDecal::SetSurfaceDistance(float a_Distance)
{
    m_SurfaceDistance = a_Distance;
    m_VerticesDirty = true;
}

void CZephDecal::SetColour(float a_Red, float a_Green, float a_Blue, float a_Alpha)
{
    m_Colour = {a_Red, a_Green, a_Blue, a_Alpha};
    UpdateVertexColours();
}

void CZephDecal::UpdateVertexColours()
{
    for (kyLVertex& vertex : m_Vertices)
    {
        vertex.R = m_Colour.R;
        vertex.G = m_Colour.G;
        vertex.B = m_Colour.B;
        vertex.A = m_Colour.A;
    }
}

void CZephDecal::SetLifeTime(int a_LifeTime)
{
    m_LifeTime = CZephLifeTime(a_LifeTime);
    m_HasLifeTime = a_LifeTime != ZEPHTIME_NONE;
}

// The current scale changes only at the next frame call. With ZEPHTIME_NONE the two values are
// stored but not applied, and the scale stays as it is.
void CZephDecal::SetScale(float a_Start, float a_End, int a_Duration)
{
    m_StartScale = a_Start;
    m_EndScale = a_End;
    m_ScaleFade = CZephLifeTime(a_Duration);
    m_HasScaleFade = a_Duration != ZEPHTIME_NONE;
}

void CZephDecal::SetAlpha(float a_Start, float a_End, int a_Duration)
{
    m_StartAlpha = a_Start;
    m_EndAlpha = a_End;
    m_AlphaFade = CZephLifeTime(a_Duration);
    m_HasAlphaFade = a_Duration != ZEPHTIME_NONE;
}

void CZephDecal::SetBitmap(const BitmapPointer& a_Bitmap)
{
    if (a_Bitmap.Get() == m_Bitmap.Get())
        return;
    m_Bitmap = a_Bitmap;
    // The sub level may not know the new bitmap yet, so the next frame call has to look at it
    // again.
    m_BitmapChanged = true;
}

void CZephDecal::SetBitmapFromFileName(const CZephBitmapFileName& a_FileName)
{
    const BitmapPointer bmp = CZephEngine::Instance()->GetBitmapMgr()->GetOrAddBitmapFromFileName(a_FileName);
    WEXASSERT(bmp.IsNotNull( ));
    SetBitmap(bmp);
}

void CZephDecal::AddBitmapToWorld()
{
    // The flag stays raised while there is no bitmap or no sub level, so a decal set up before it
    // joins a sub level registers its bitmap in a later frame.
    if (m_Bitmap.IsNull() || !TestSubLevel() || !m_BitmapChanged)
        return;
    const OwnerPointer subLevel = GetSubLevel();
    // Another object may already have added the same bitmap, so it is added only when the sub
    // level lacks it.
    if (!subLevel->GetBitmapHasBeenAdded(m_Bitmap))
    {
        const bool result = subLevel->AddBitmap(m_Bitmap);
        WEXASSERT(result);
    }
    m_BitmapChanged = false;
}

void CZephDecal::DoOnFrameCall(int a_Now, int /*a_Elapsed*/)
{
    AddBitmapToWorld();
    if (m_HasScaleFade)
    {
        // Called for its effect on the span, not for its answer: it brings the fade up to a_Now
        // before the fraction is read.
        m_ScaleFade.IsAlive(a_Now);
        const float f = m_ScaleFade.GetFraction();
        // The fraction weighs the start value, so it falls from 1 to 0 as the fade runs. From 1 to
        // 3 with a fraction of 0.25 gives 0.25 + 0.75 * 3 = 2.5.
        const float scale = m_StartScale * f + (1.0f - f) * m_EndScale;
        // Corners are rebuilt only when the scale really moved, so a finished fade costs no more
        // rebuilding.
        if (scale != m_Scale)
        {
            m_Scale = scale;
            m_VerticesDirty = true;
        }
    }
    if (m_HasAlphaFade)
    {
        m_AlphaFade.IsAlive(a_Now);
        const float f = m_AlphaFade.GetFraction();
        // Alpha lives in the vertices beside the positions, so it is copied there without marking
        // the corners dirty.
        m_Colour.A = m_StartAlpha * f + (1.0f - f) * m_EndAlpha;
        UpdateVertexColours();
    }
    if (m_HasLifeTime && !m_LifeTime.IsAlive(a_Now))
        ScheduleDestroy();
}

void CZephDecal::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer /*a_New*/)
{
    // On first entering a sub level the old one is null, so a bitmap set beforehand survives.
    // After leaving one, the decal draws nothing until SetBitmap is called again.
    if (a_Old.IsNotNull())
        m_Bitmap = nullptr;
}
