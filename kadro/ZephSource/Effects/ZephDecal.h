#pragma once
// CZephDecal: a flat textured quad that lies on a surface of the world, a bullet hole on
// a wall or a stain on a floor. From its origin it finds the surface to lie on (the floor
// below, the ceiling above, the nearest wall, or none: it faces a given normal) and sits
// just in front of it; it can fade its size and its alpha and live for a limited time.
// It draws itself as one polygon per rendered frame and holds its bitmap counted; level
// decals come from "EffectDecalEntity", the weather makes short-lived ones in code.

#include "ZephBitmap.h"
#include "ZephEntityList.h"
#include "ZephFileSystem.h"
#include "ZephGO.h"
#include "ZephLifeTime.h"

#include "Engine/kyRGBA.h"
#include "Engine/kyVec3d.h"
#include "World/kyUser.h"

#include <cstddef>
#include <cstdint>

// The field record of an "EffectDecalEntity". Texts may be null; the normal point is
// the record of another entity that begins with its origin.
struct SZephEffectDecalEntity
{
    const char* m_Name;
    const char* m_GroupName;
    const char* m_BitmapFileName;
    const char* m_AlphaBitmapFileName; // null or empty: none
    int32_t m_ColorKey;                // non-zero: colour 255 of the bitmap is transparent
    kyVec3d m_Origin;
    int32_t m_Enabled;
    int32_t m_Placement;          // "OriginPlacement", one of CZephDecal's placements
    const kyVec3d* m_NormalPoint; // "OriginNormal", for placement 0
    float m_SurfaceDistance;
    float m_Rotation; // twelfths of a full turn
    int32_t m_Unused;
    float m_Height;
    float m_Width;
    float m_Alpha;    // 0 to 255
    float m_Color[4]; // red, green, blue; the fourth is not read
};
static_assert(offsetof(SZephEffectDecalEntity, m_ColorKey) < offsetof(SZephEffectDecalEntity, m_Origin));
static_assert(offsetof(SZephEffectDecalEntity, m_NormalPoint) <
              offsetof(SZephEffectDecalEntity, m_SurfaceDistance));
static_assert(offsetof(SZephEffectDecalEntity, m_Alpha) < offsetof(SZephEffectDecalEntity, m_Color));

// "EffectDecalEntity"
extern const CEntityName ENTITY_EFFECT_DECAL;

// The bullet holes' bitmaps, colour key 255; no decal code reads them.
extern CZeph3DBitmapFileName BITMAP_BULLETHOLE_WALL;
extern CZeph3DBitmapFileName BITMAP_BULLETHOLE_WALL2;
extern CZeph3DBitmapFileName BITMAP_BULLETHOLE3D_WALL;
extern CZeph3DBitmapFileName BITMAP_BULLETHOLE3D_WALL2;
extern CZeph3DBitmapFileName BITMAP_BULLETHOLE3D_WALL3;

class CZephDecal : public CZephGO
{
public:
    using BitmapPointer = CWexRCPointer<CZephBitmap>;

    // Where placement puts the quad.
    enum EPlacement
    {
        PLACE_AT_ORIGIN = 0, // facing the normal
        PLACE_FLOOR = 1,
        PLACE_CEILING = 2,
        PLACE_NEAREST_WALL = 3
    };
    // How far placement searches for a surface.
    static constexpr float SEARCH_DISTANCE = 3200.0f;

    // The factory function: named after the entity, else numbered "DecalEntity". Bad
    // placement values, a missing or unsafe bitmap name ("smoke_green.bmp" is used and
    // written into the record) and an alpha bitmap beside a colour key are reported.
    static CZephGO* CreateFromEntity(SZephEffectDecalEntity* a_Entity);
    explicit CZephDecal(const std::string& a_Name);
    ~CZephDecal() override;

    // New values ask for placement again at the next render.
    void SetPlacement(int a_Positioning, const kyVec3d& a_Origin);
    // Kept at unit length; placement 1 to 3 replaces it.
    void SetNormal(const kyVec3d& a_Normal);
    void SetWidth(float a_Width);
    void SetHeight(float a_Height);
    // Radians, in the quad's plane.
    void SetRotation(float a_Rotation);
    void SetSurfaceDistance(float a_Distance);
    void SetColour(float a_Red, float a_Green, float a_Blue, float a_Alpha);
    // Only the alpha; UpdateVertexColours passes it on.
    void SetColourAlpha(float a_Alpha) { m_Colour.A = a_Alpha; }
    void UpdateVertexColours();
    // ZEPHTIME_NONE: unlimited. The decal removes itself when the span has ended.
    void SetLifeTime(int a_LifeTime);
    // Fades from the start to the end value over the duration from the first frame call.
    void SetScale(float a_Start, float a_End, int a_Duration);
    void SetAlpha(float a_Start, float a_End, int a_Duration);
    void SetBitmap(const BitmapPointer& a_Bitmap);
    // Fails "bmp.IsNotNull( )" when the bitmap manager has none.
    void SetBitmapFromFileName(const CZephBitmapFileName& a_FileName);

    int GetPositioning() const { return m_Positioning; }
    const kyVec3d& GetNormal() const { return m_Normal; }
    float GetScale() const { return m_Scale; }
    const kyRGBA& GetColour() const { return m_Colour; }
    const BitmapPointer& GetBitmap() const { return m_Bitmap; }
    const kyLVertex& GetVertex(int a_Index) const { return m_Vertices[a_Index]; }
    float GetWidth() const { return m_Width; }
    float GetHeight() const { return m_Height; }
    float GetRotation() const { return m_Rotation; }
    float GetSurfaceDistance() const { return m_SurfaceDistance; }

    // The placed position.
    kyVec3d GetPosition() override { return m_PlacedPosition; }
    // A new origin asks for placement again; the mode stays.
    void SetPosition(const kyVec3d& a_Position) override;

protected:
    // Registers the bitmap with the world once, fades, and ends a limited life.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // Places when asked, then adds the quad for the next frame.
    void DoOnRender() override;
    // Leaving a sub level drops the bitmap.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    void Place();
    // One query from the origin SEARCH_DISTANCE along a_Direction; true on a hit, with the
    // impact point moved off the surface by the surface distance, and the plane normal.
    bool FindSurface(const kyVec3d& a_Direction, kyVec3d& a_Point, kyVec3d& a_Normal) const;
    void BuildVertices();
    void AddBitmapToWorld();

    CZephLifeTime m_LifeTime{ZEPHTIME_NONE};
    bool m_HasLifeTime = false;
    float m_Width = 32.0f;
    float m_Height = 32.0f;
    float m_Scale = 1.0f;
    float m_StartScale = 1.0f;
    float m_EndScale = 1.0f;
    CZephLifeTime m_ScaleFade{ZEPHTIME_NONE};
    bool m_HasScaleFade = false;
    float m_StartAlpha = 255.0f;
    float m_EndAlpha = 255.0f;
    CZephLifeTime m_AlphaFade{ZEPHTIME_NONE};
    bool m_HasAlphaFade = false;
    kyRGBA m_Colour{255.0f, 255.0f, 255.0f, 255.0f};
    BitmapPointer m_Bitmap;
    bool m_BitmapChanged = true;
    bool m_PlacementNeeded = true;
    kyVec3d m_PlacedPosition{0.0f, 0.0f, 0.0f};
    kyVec3d m_Origin{0.0f, 0.0f, 0.0f};
    int m_Positioning = PLACE_AT_ORIGIN;
    kyVec3d m_Normal{0.0f, 1.0f, 0.0f};
    float m_Rotation = 0.0f;
    float m_SurfaceDistance = 0.64f;
    bool m_VerticesDirty = true;
    kyLVertex m_Vertices[4] = {};
};

// The two axes of a surface with that normal: first = normal x up, second = normal x
// first, both of unit length; up is (0, +-1, 0), or (0, 0, +-1) for a normal near it.
void ZephGetSurfaceAxes(const kyVec3d& a_Normal, kyVec3d& a_First, kyVec3d& a_Second);
