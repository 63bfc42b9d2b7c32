#pragma once
// CZephTextureBitmapScrollAnimator: the game object of a "TextureBitmapScroller" entity. A
// picture of the bitmaps folder slides through a world texture like a window moving over
// a larger picture, starting again at the end; its one cell redraws the texture every
// 100 ms from the backup. The entity record belongs to the level's entity set.

#include "ZephTextureAnimation.h"

#include "Engine/kyVec3d.h"

#include <cstddef>
#include <cstdint>
#include <string>

// "TextureBitmapScroller"
extern const CEntityName ENTITY_TEXTURE_BITMAP_SCROLLER;

// The field record of a "TextureBitmapScroller" entity; texts are null or the entity's.
struct SZephTextureBitmapScrollerEntity
{
    const char* m_WexName; // must not be empty
    const char* m_GroupName;
    kyVec3d m_Origin;
    int32_t m_DestinationX; // pixels in the texture
    int32_t m_DestinationY;
    float m_ScrollPeriodX; // seconds for one scroll; 0: none
    float m_ScrollPeriodY;
    int32_t m_Reserved1;       // not used
    const char* m_TextureName; // empty: no object
    const char* m_BitmapName;  // bare, without ".bmp"; empty: "Text_scl.bmp"
    int32_t m_Reserved2;       // not used
    int32_t m_Enabled;         // non-zero: frame calls
    int32_t m_Reserved3;       // not used
};
static_assert(offsetof(SZephTextureBitmapScrollerEntity, m_Origin) <
              offsetof(SZephTextureBitmapScrollerEntity, m_DestinationX));
static_assert(offsetof(SZephTextureBitmapScrollerEntity, m_Reserved1) <
              offsetof(SZephTextureBitmapScrollerEntity, m_TextureName));
static_assert(offsetof(SZephTextureBitmapScrollerEntity, m_BitmapName) <
              offsetof(SZephTextureBitmapScrollerEntity, m_Enabled));

class CZephTextureBitmapScrollAnimator : public CZephTextureAnimator
{
public:
    // The picture used when the entity names none.
    static constexpr const char* DEFAULT_BITMAP_FILE_NAME = "Text_scl.bmp";

    // The factory function, with the backup in use. Null for an empty texture name, and
    // after a report for a picture name that is not bare. An empty WexName fails; a
    // negative period is reported and taken as 0.
    static CZephGO* CreateFromEntity(const SZephTextureBitmapScrollerEntity* a_Entity);

    CZephTextureBitmapScrollAnimator(const std::string& a_Name, const std::string& a_TextureName,
                                     const std::string& a_BitmapFileName, float a_ScrollPeriodX,
                                     float a_ScrollPeriodY, int a_DestinationX, int a_DestinationY);

    const std::string& GetBitmapFileName() const { return m_BitmapFileName; }
    float GetScrollPeriodX() const { return m_ScrollPeriodX; }
    float GetScrollPeriodY() const { return m_ScrollPeriodY; }

protected:
    // One cell from animation time 0, firing every 100 ms for ever.
    void DoCreateCells() override;

private:
    float m_ScrollPeriodX;
    float m_ScrollPeriodY;
    std::string m_BitmapFileName;
};
