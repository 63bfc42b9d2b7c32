/*
 * Builds the text scroller of a level entity and prints its text into a world texture. The factory
 * turns down records that cannot work before it constructs anything, and the constructor makes the
 * font. DoCreateCells measures the text with that font and hands the sizes to a single cell, which
 * calls DrawText back at each firing with the offset it keeps.
 */
#include "ZephTextAnimator.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephDebugSwitches.h"
#include "ZephFileSystem.h"
#include "ZephTextAnimationCell.h"

#include "Engine/kyFont.h"

#include <memory>

const CEntityName ENTITY_TEXTURE_TEXT_SCROLLER("TextureTextScroller");

CZephGO* CZephTextureTextScrollAnimator::CreateFromEntity(const SZephTextureTextScrollerEntity* a_Entity)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_Entity != 0);
    // Has to stand before the construction below, since the constructor asserts that fonts may be
    // made.
    if (GET_GLOBAL_SETTING_DebugSkipFonts().GetBool())
    {
        if (GET_GLOBAL_SETTING_DebugFont().GetBool())
            WexTrace("CZephTextureTextScrollAnimator::CreateFromEntity(): not allowed to create font; return "
                     "NULL");
        return nullptr;
    }
    const std::string textureName = EntityText(a_Entity->m_TextureName);
    if (textureName.empty())
        return nullptr;
    const std::string wexName = EntityWexName(a_Entity->m_WexName);
    const std::string fontName = EntityText(a_Entity->m_FontName);
    // A face name names no file, but it comes from level data: no paths.
    if (!fontName.empty() && !ZephIsBareFileName(fontName))
    {
        CZephApplication::ReportError(WexFormat(
            "CZephTextureTextScrollAnimator::CreateFromEntity( '%s' ): font '%s' is not a bare name",
            wexName.c_str(), fontName.c_str()));
        return nullptr;
    }
    auto* result = new CZephTextureTextScrollAnimator(
        MakeObjectName(wexName.c_str(), "TextScroller"), textureName, EntityText(a_Entity->m_Text), fontName,
        a_Entity->m_ScrollStepX, a_Entity->m_ScrollStepY, a_Entity->m_DestinationX, a_Entity->m_DestinationY);
    WEXASSERT(result != 0);
    result->SetGroupName(EntityText(a_Entity->m_GroupName));
    result->SetPosition(a_Entity->m_Origin);
    // The text is printed at a new offset each time; without restoring the texture first, the
    // earlier prints would stay and smear into a band.
    result->SetUseBackup(true);
    result->SetEnabled(a_Entity->m_Enabled != 0);
    result->SetWexName(wexName);
    return result;
}

// The destination goes to the base class alone; DrawText places the text by its offsets. The font
// is made here because both measuring and printing depend on it.
CZephTextureTextScrollAnimator::CZephTextureTextScrollAnimator(const std::string& a_Name,
                                                               const std::string& a_TextureName,
                                                               const std::string& a_Text,
                                                               const std::string& a_FontName,
                                                               int a_ScrollStepX, int a_ScrollStepY,
                                                               int a_DestinationX, int a_DestinationY)
    : CZephTextureAnimator(a_Name, a_TextureName, a_DestinationX, a_DestinationY),
      m_ScrollStepX(a_ScrollStepX), m_ScrollStepY(a_ScrollStepY), m_Text(a_Text)
{
    WEXASSERT(! (bool) GET_GLOBAL_SETTING_DebugSkipFonts());
    m_Font = CZephFont::CreateAlways(a_FontName, FONT_SIZE, 0, true);
}

CZephTextureTextScrollAnimator::~CZephTextureTextScrollAnimator() = default;

void CZephTextureTextScrollAnimator::DrawText(const std::string& a_Text, bool a_Clip, int a_OffsetX,
                                              int a_OffsetY, bool a_UseBackup)
{
    WEXASSERT_MSG(m_Font.IsNotNull(), "Font improperly initialized.");
    // The bitmap is looked up at the first print and again only while there is none.
    if (GetTextureBitmap() == nullptr)
        FindTextureBitmap();
    const bool result = m_Font->PrintTextOnTexture(GetTextureBitmap(), a_Text, a_OffsetX, a_OffsetY, a_Clip,
                                                   BackupFor(a_UseBackup));
    WEXASSERT(result);
}

// The text is measured once, here, so a cell keeps the sizes of the text it was made with. Both
// offsets start at 0, which puts the text at the top left corner at first. A text 300 pixels wide
// on a texture of 256 runs through 556 offsets; at 2 pixels per firing that is 278 firings, or
// 27.8 seconds.
void CZephTextureTextScrollAnimator::DoCreateCells()
{
    const kyBitmap_Info texture = GetTextureInfo();
    kyFont* font = m_Font->GetKyrrexFont();
    AddScrollCell(std::make_unique<CZephTextureTextScrollAnimationCell>(
        0, GetName(), m_Text, kyFont_GetStringPixelHeight(font, m_Text.c_str()),
        kyFont_GetStringPixelWidth(font, m_Text.c_str()), texture.Height, texture.Width, m_ScrollStepX,
        m_ScrollStepY, 0, 0));
}
