/*
 * Builds the text and picture items of the game's screens from an ini file and draws them.
 * CKdScreenLayout reads places in virtual pixels and stores them in the items as fractions of the
 * screen, so drawing needs no knowledge of the display mode. A text item must be loaded before it
 * shows, and a picture must also be put into the empty sub level. Items without a font or bitmap
 * are skipped silently when drawn.
 */
#include "KdScreenItems.h"

#include "WexAssert.h"
#include "WexFloatSetting.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexNumber.h"
#include "WexSetting.h"
#include "ZephApplication.h"
#include "ZephBitmapMgr.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephGame.h"
#include "ZephGameState.h"
#include "ZephLanguage.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
constexpr const char* MODULE_SECTION = "General";
constexpr float MODULE_DEFAULT_SIZE = 10.0f;
constexpr float MODULE_MIN_SIZE = 8.0f;
constexpr float MODULE_MAX_SIZE = 64.0f;
constexpr float MODULE_OPAQUE = 255.0f;
constexpr float MODULE_MAX_FADE_SECONDS = 10.0f;
constexpr float MODULE_MAX_NUMBER = 1000000.0f;
} // namespace

void CKdTextItem::Draw() const
{
    // The font is null until LoadTextItem has run, for example while fonts are switched off.
    if (m_Font.IsNotNull())
        m_Font->PrintTextRelative(m_Text, m_Rect.m_Left, m_Rect.m_Top, KD_SCREEN_TEXT_COLOR);
}

void CKdBitmapItem::DrawAt(const SKdScreenRect& a_Destination, int a_Row) const
{
    if (m_Bitmap.IsNull())
        return;
    kyRect source = m_Source;
    // The rows lie below each other in the bitmap, each as high as the source: a source from 0 to
    // 32 becomes 64 to 96 for row 2. The math is in double so that large values cannot overflow an
    // int on the way.
    const int shift =
        WexToInt(static_cast<double>(a_Row) * (static_cast<double>(source.Bottom) - source.Top));
    source.Top = WexToInt(static_cast<double>(source.Top) + shift);
    source.Bottom = WexToInt(static_cast<double>(source.Bottom) + shift);
    CZephEngine::Instance()->DrawBitmap(m_Bitmap, a_Destination.m_Left, a_Destination.m_Right,
                                        a_Destination.m_Top, a_Destination.m_Bottom, &source, MODULE_OPAQUE);
}

void CKdBitmapItem::AddToWorld() const
{
    if (m_Bitmap.IsNull())
        return;
    const CZephGame::SubLevelPointer subLevel = CZephApplication::Instance()->GetGame()->GetEmptySubLevel();
    // The callers do this every frame, so a bitmap already there must not be added again.
    if (!subLevel->GetBitmapHasBeenAdded(m_Bitmap))
        subLevel->AddBitmap(m_Bitmap);
}

std::string KdGetScreenText(const std::string& a_Key)
{
    // A key missing in the language file shows up on the screen as "<No Value>".
    return CWexSetting(a_Key, MODULE_SECTION, "<No Value>", CZephGame::GetLanguageSetting()).GetValue();
}

CKdScreenLayout::CKdScreenLayout(const std::string& a_FileName)
    : m_IniFileName(ZEPH_SETTINGS_FOLDER.GetPath() + "\\" + a_FileName)
{
}

void CKdScreenLayout::ReadFadeTimes(CZephGameState& a_State) const
{
    const auto readMilliseconds = [this](const char* a_Key)
    {
        const CWexFloatSetting seconds(a_Key, MODULE_SECTION, 1.0f, 0.0f, MODULE_MAX_FADE_SECONDS,
                                       m_IniFileName);
        // The file holds seconds, the state takes milliseconds: 0.5 gives 500.
        return WexToInt(static_cast<double>(seconds.GetFloat()) * 1000.0);
    };
    a_State.SetFadeInTime(readMilliseconds("FadeInTime"));
    a_State.SetFadeOutTime(readMilliseconds("FadeOutTime"));
}

float CKdScreenLayout::ReadNumber(const std::string& a_Key, int a_Default) const
{
    const float value = CWexSetting(a_Key, MODULE_SECTION, a_Default, m_IniFileName).GetFloat();
    // NaN would pass through the clamp, as its comparisons are all false. The limit keeps later
    // sums and conversions to int in range.
    if (!std::isfinite(value))
        return static_cast<float>(a_Default);
    return std::clamp(value, -MODULE_MAX_NUMBER, MODULE_MAX_NUMBER);
}

void CKdScreenLayout::LoadTextItem(const std::string& a_Name, CKdTextItem& a_Item, const std::string& a_Text,
                                   float a_SizeFactor) const
{
    // The text is set before the early return, so each load can bring a new text while the font
    // and the rectangle stay those of the first one.
    a_Item.m_Text = a_Text;
    if (a_Item.m_Font.IsNotNull())
        return;
    const std::string face =
        CWexSetting(a_Name + ".Font", MODULE_SECTION, "Comic Sans MS", m_IniFileName).GetValue();
    const CWexFloatSetting sizeSetting(a_Name + ".Size", MODULE_SECTION, MODULE_DEFAULT_SIZE, MODULE_MIN_SIZE,
                                       MODULE_MAX_SIZE, m_IniFileName);
    // The factor is applied after the limits, so a size of 64 with a factor of 1.43 gives 91.52.
    const float size =
        (std::isnan(sizeSetting.GetFloat()) ? MODULE_DEFAULT_SIZE : sizeSetting.GetFloat()) * a_SizeFactor;
    const float x = ReadNumber(a_Name + ".X", 0);
    const float y = ReadNumber(a_Name + ".Y", 1);

    const int screenHeight = CZephEngine::Instance()->GetHeight();
    // The size is in virtual pixels: on a screen twice as high as the virtual one, size 10 makes a
    // font of 20 pixels.
    const int pixels = WexToInt(static_cast<float>(screenHeight) / KD_VIRTUAL_SCREEN_HEIGHT * size);
    a_Item.m_Font = CZephFont::CreateAlways(face, pixels, 0, true);
    WEXASSERT(a_Item.m_Font.IsNotNull());

    const float width = a_Item.m_Font->GetTextWidth(a_Text);
    const float height = a_Item.m_Font->GetTextHeight(a_Text);
    SKdScreenRect& rect = a_Item.m_Rect;
    // A negative coordinate asks for centring: a text 0.3 wide then starts at 0.35. The text's
    // width is known only once the font exists, so this comes last.
    rect.m_Left = x >= 0.0f ? x / KD_VIRTUAL_SCREEN_WIDTH : (1.0f - width) * 0.5f;
    rect.m_Top = y >= 0.0f ? y / KD_VIRTUAL_SCREEN_HEIGHT : (1.0f - height) * 0.5f;
    rect.m_Right = rect.m_Left + width;
    rect.m_Bottom = rect.m_Top + height;
}

void CKdScreenLayout::LoadBitmapItem(const std::string& a_Name, CKdBitmapItem& a_Item, bool a_WithAlpha) const
{
    WEXASSERT(CZephEngine::Instance()->IsInitialized());
    float x = ReadNumber(a_Name + ".X", 0);
    float y = ReadNumber(a_Name + ".Y", 0);
    const float width = ReadNumber(a_Name + ".Width", 32);
    const float height = ReadNumber(a_Name + ".Height", 32);
    const int baseX = WexToInt(ReadNumber(a_Name + ".BaseX", 0));
    const int baseY = WexToInt(ReadNumber(a_Name + ".BaseY", 0));
    const int baseWidth = WexToInt(ReadNumber(a_Name + ".BaseWidth", 32));
    const int baseHeight = WexToInt(ReadNumber(a_Name + ".BaseHeight", 32));
    // Negative means centred here too, but worked out in virtual pixels, before the division
    // below.
    if (x < 0.0f)
        x = (KD_VIRTUAL_SCREEN_WIDTH - width) * 0.5f;
    if (y < 0.0f)
        y = (KD_VIRTUAL_SCREEN_HEIGHT - height) * 0.5f;
    // Both rectangles list left, right, top, bottom. A base of 32, 64 with a size of 32 by 32
    // gives 32, 64, 64, 96.
    a_Item.m_Source = kyRect{baseX, baseX + baseWidth, baseY, baseY + baseHeight};
    a_Item.m_Destination =
        SKdScreenRect{x / KD_VIRTUAL_SCREEN_WIDTH, (x + width) / KD_VIRTUAL_SCREEN_WIDTH,
                      y / KD_VIRTUAL_SCREEN_HEIGHT, (y + height) / KD_VIRTUAL_SCREEN_HEIGHT};
    a_Item.m_Bitmap = LoadBitmap(a_Name, a_WithAlpha);
}

CWexRCPointer<CZephBitmap> CKdScreenLayout::LoadBitmap(const std::string& a_ItemName, bool a_WithAlpha) const
{
    const std::string name =
        CWexSetting(a_ItemName + ".FileName", MODULE_SECTION, "", m_IniFileName).GetValue();
    // A picture without a file name is allowed: the item keeps a null bitmap and nothing is
    // logged.
    if (name.empty())
        return CWexRCPointer<CZephBitmap>();
    // The name must be a bare file name, as a path in the ini file could lead out of the bitmaps
    // folder.
    if (!ZephIsBareFileName(name))
    {
        WexLogError(__FILE__, __LINE__,
                    WexFormat("CKdScreenLayout::LoadBitmapItem(): %s.FileName '%s' of %s is no file of the "
                              "bitmaps folder; no picture",
                              a_ItemName.c_str(), name.c_str(), m_IniFileName.c_str()));
        return CWexRCPointer<CZephBitmap>();
    }
    CZephBitmapMgr* manager = CZephEngine::Instance()->GetBitmapMgr();
    const CWexRCPointer<CZephBitmap> bitmap = manager->GetOrAddBitmapFromFile(name + ".bmp");
    if (a_WithAlpha)
    {
        // The alpha picture is a second file with an "A" after the name: "Logo" loads "Logo.bmp"
        // and "LogoA.bmp". If it is missing, the picture is used without it.
        const CWexRCPointer<CZephBitmap> alpha = manager->GetOrAddBitmapFromFile(name + "A.bmp");
        if (bitmap.IsNotNull() && alpha.IsNotNull())
            bitmap->SetAlphaBitmap(alpha);
    }
    return bitmap;
}
