#pragma once
// CZephTextureTextScrollAnimator: the game object of a "TextureTextScroller" entity. A line
// of white text in a font of the level's choice runs across a world texture like a
// ticker; its one cell redraws the texture every 100 ms from the backup. It owns a
// reference to its font; the entity record belongs to the level's entity set.

#include "ZephFont.h"
#include "ZephTextureAnimation.h"

#include "Engine/kyVec3d.h"

#include <cstddef>
#include <cstdint>
#include <string>

// "TextureTextScroller"
extern const CEntityName ENTITY_TEXTURE_TEXT_SCROLLER;

// The field record of a "TextureTextScroller" entity; texts are null or the entity's.
struct SZephTextureTextScrollerEntity
{
    const char* m_WexName; // must not be empty
    const char* m_GroupName;
    kyVec3d m_Origin;
    int32_t m_DestinationX; // kept; the text's place is its offset
    int32_t m_DestinationY;
    int32_t m_ScrollStepX; // pixels per firing
    int32_t m_ScrollStepY;
    int32_t m_Reserved1;       // not used
    const char* m_TextureName; // empty: no object
    const char* m_FontName;    // a face name, bare
    const char* m_Text;
    int32_t m_Reserved2; // not used
    int32_t m_Enabled;   // non-zero: frame calls
    int32_t m_Reserved3; // not used
};
static_assert(offsetof(SZephTextureTextScrollerEntity, m_Origin) <
              offsetof(SZephTextureTextScrollerEntity, m_DestinationX));
static_assert(offsetof(SZephTextureTextScrollerEntity, m_Reserved1) <
              offsetof(SZephTextureTextScrollerEntity, m_TextureName));
static_assert(offsetof(SZephTextureTextScrollerEntity, m_Text) <
              offsetof(SZephTextureTextScrollerEntity, m_Enabled));

class CZephTextureTextScrollAnimator : public CZephTextureAnimator
{
public:
    // Character height of the scroller's fonts, in pixels.
    static constexpr int FONT_SIZE = 24;

    // The factory function, with the backup in use. Null while fonts may not be made
    // (DebugSkipFonts), for an empty texture name, and after a report for a font name
    // that is not bare. An empty WexName fails.
    static CZephGO* CreateFromEntity(const SZephTextureTextScrollerEntity* a_Entity);

    // Fails while fonts may not be made; a face that is not installed falls back.
    CZephTextureTextScrollAnimator(const std::string& a_Name, const std::string& a_TextureName,
                                   const std::string& a_Text, const std::string& a_FontName,
                                   int a_ScrollStepX, int a_ScrollStepY, int a_DestinationX,
                                   int a_DestinationY);
    ~CZephTextureTextScrollAnimator() override;

    const std::string& GetText() const { return m_Text; }
    const CZephFont::FontPointer& GetFont() const { return m_Font; }

    // Prints the text in white with its top left corner at (-a_OffsetX, -a_OffsetY),
    // clipped to the texture when asked; the texture is restored from the backup first
    // when asked or when the animator uses it.
    void DrawText(const std::string& a_Text, bool a_Clip, int a_OffsetX, int a_OffsetY, bool a_UseBackup);

protected:
    // One cell from animation time 0, firing every 100 ms for ever.
    void DoCreateCells() override;

private:
    int m_ScrollStepX;
    int m_ScrollStepY;
    CZephFont::FontPointer m_Font;
    std::string m_Text;
};
