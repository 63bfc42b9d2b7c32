// Where a decal lies and the quad it draws there.
#include "ZephDecal.h"

#include "WexFormat.h"
#include "ZephCollision.h"

#include "Engine/kyXForm3d.h"

#include <cmath>

namespace
{
// One corner of the unrotated quad: m_A and m_B are its steps along the first and second surface
// axis in half sizes, m_U and m_V its place in the texture.
struct SCorner
{
    float m_A;
    float m_B;
    float m_U;
    float m_V;
};

// The corners follow the outline of the quad. Swapping two neighbours would make the polygon cross
// itself.
constexpr SCorner MODULE_CORNERS[4] = {{1.0f, 1.0f, 0.0f, 1.0f},
                                       {1.0f, -1.0f, 0.0f, 0.0f},
                                       {-1.0f, -1.0f, 1.0f, 0.0f},
                                       {-1.0f, 1.0f, 1.0f, 1.0f}};
} // namespace

void ZephGetSurfaceAxes(const kyVec3d& a_Normal, kyVec3d& a_First, kyVec3d& a_Second)
{
    kyVec3d up = {0.0f, a_Normal.Y >= 0.0f ? 1.0f : -1.0f, 0.0f};
    // A normal almost parallel to up would give a cross product near zero, with no usable
    // direction. For a floor normal (0, 1, 0) up becomes (0, 0, 1), which gives the axes (1, 0, 0)
    // and (0, 0, -1).
    if (kyVec3d_Compare(&up, &a_Normal, 0.1f))
        up = {0.0f, 0.0f, a_Normal.Z >= 0.0f ? 1.0f : -1.0f};
    kyVec3d_CrossProduct(&a_Normal, &up, &a_First);
    kyVec3d_Normalize(&a_First);
    kyVec3d_CrossProduct(&a_Normal, &a_First, &a_Second);
    kyVec3d_Normalize(&a_Second);
}

bool CZephDecal::FindSurface(const kyVec3d& a_Direction, kyVec3d& a_Point, kyVec3d& a_Normal) const
{
    CZephCollision query(GetSubLevel());
    query.m_CollideModels = true;
    query.m_Contents1 = true;
    query.m_Contents2 = true;
    query.m_Contents4 = true;
    query.m_Contents64 = true;
    query.m_BackOffDistance = m_SurfaceDistance;
    kyVec3d to;
    kyVec3d_AddScaled(&m_Origin, SEARCH_DISTANCE, &a_Direction, &to);
    // On a miss both output arguments stay untouched, so callers must supply their own fallback.
    if (!query.Test(m_Origin, to))
        return false;
    a_Point = m_SurfaceDistance != 0.0f ? query.m_BackOffPoint : query.m_HitPoint;
    a_Normal = query.m_Result.PlaneNormal;
    return true;
}

void CZephDecal::Place()
{
    if (!TestSubLevel() || !m_PlacementNeeded)
        return;
    // Cleared before the search, so a failed one is reported once and not at every render. Without
    // a sub level the request stays pending.
    m_PlacementNeeded = false;
    m_VerticesDirty = true;
    switch (m_Positioning)
    {
    case PLACE_AT_ORIGIN:
        m_PlacedPosition = m_Origin;
        break;
    case PLACE_FLOOR:
    case PLACE_CEILING:
    {
        const kyVec3d direction = {0.0f, m_Positioning == PLACE_FLOOR ? -1.0f : 1.0f, 0.0f};
        if (!FindSurface(direction, m_PlacedPosition, m_Normal))
        {
            ReportError("Couldn't find floor or ceiling");
            m_PlacedPosition = m_Origin;
            m_Normal = direction;
        }
        kyVec3d_Normalize(&m_Normal);
        break;
    }
    case PLACE_NEAREST_WALL:
    {
        bool found = false;
        float nearest = 0.0f;
        // Eight horizontal rays, 45 degrees apart; i = 2 gives the direction (1, 0, 0). The
        // nearest wall is the nearest one these rays hit, so a narrow one between them can be
        // missed.
        for (int i = 0; i < 8; ++i)
        {
            const float angle = static_cast<float>(i) * 0.7853982f;
            const kyVec3d direction = {std::sin(angle), 0.0f, std::cos(angle)};
            kyVec3d point;
            kyVec3d normal;
            if (!FindSurface(direction, point, normal))
                continue;
            const float distance = kyVec3d_Distance(&point, &m_Origin);
            // nearest starts at 0, so found must let the first hit in. On equal distances the
            // earlier direction stays.
            if (!found || distance < nearest)
            {
                found = true;
                nearest = distance;
                m_PlacedPosition = point;
                m_Normal = normal;
            }
        }
        if (!found)
        {
            ReportError("Couldn't find any wall");
            m_PlacedPosition = m_Origin;
            m_Normal = {0.0f, 1.0f, 0.0f};
        }
        kyVec3d_Normalize(&m_Normal);
        break;
    }
    default:
        ReportError(WexFormat("Invalid value for m_Positioning (%d)", m_Positioning));
    }
}

void CZephDecal::BuildVertices()
{
    kyVec3d first;
    kyVec3d second;
    ZephGetSurfaceAxes(m_Normal, first, second);
    kyXForm3d rotation;
    kyXForm3d_SetYRotation(&rotation, m_Rotation);
    for (int i = 0; i < 4; ++i)
    {
        const SCorner& corner = MODULE_CORNERS[i];
        // The corner lies in the XZ plane, so a turn about Y spins the quad within its own surface
        // before the axes carry it into the world.
        kyVec3d turned = {corner.m_A, 0.0f, corner.m_B};
        if (m_Rotation != 0.0f)
        {
            const kyVec3d corner3 = turned;
            kyXForm3d_Rotate(&rotation, &corner3, &turned);
        }
        kyVec3d position;
        // Corners sit at 1 and -1, hence the half: width 32 at scale 1 moves a corner 16 units to
        // either side of the centre.
        kyVec3d_AddScaled(&m_PlacedPosition, m_Width * m_Scale * turned.X * 0.5f, &first, &position);
        kyVec3d_AddScaled(&position, m_Height * m_Scale * turned.Z * 0.5f, &second, &position);
        kyLVertex& vertex = m_Vertices[i];
        vertex.X = position.X;
        vertex.Y = position.Y;
        vertex.Z = position.Z;
        vertex.U = corner.m_U;
        vertex.V = corner.m_V;
    }
    m_VerticesDirty = false;
}

void CZephDecal::DoOnRender()
{
    // Placement comes before the visibility test, so a hidden decal also finds its surface. It
    // must precede the rebuild too, since it changes the position and normal the corners are made
    // from.
    Place();
    if (!GetVisible() || m_Bitmap.IsNull() || !TestSubLevel())
        return;
    kyWorld* world = GetSubLevel()->GetKyrrexWorld();
    kyBitmap* bitmap = m_Bitmap->GetKyrrexBitmap();
    if (m_VerticesDirty)
        BuildVertices();
    // The polygon lasts for one frame only, so it is added again at each render even when nothing
    // changed.
    kyWorld_AddOneFramePoly(world, m_Vertices, 4, bitmap, KY_USERPOLY_TEXTURED, KY_USERPOLY_SORTED, 0.0f);
}
