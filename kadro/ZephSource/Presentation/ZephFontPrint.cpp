// Measuring and printing text with the framework's fonts.
#include "ZephFont.h"

#include "WexFormat.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephTextureAnimationBackup.h"

#include "Bitmap/kyBitmap.h"
#include "Engine/kyFont.h"

#include <algorithm>
#include <array>

namespace
{
constexpr kyRGBA MODULE_White{255.0f, 255.0f, 255.0f, 255.0f};
constexpr kyRGBA MODULE_OutlineColor{0.0f, 0.0f, 0.0f, 255.0f};

// The text as measured and printed: with the letters above ASCII replaced while the
// switch is on.
std::string Printable(const std::string& a_Text)
{
    // Measuring and printing both go through here, so that a measured size belongs to the text
    // that is drawn. PrintText does not, and expects its callers to have converted the text.
    return GET_GLOBAL_SETTING_DebugSkipHighASCIIValues().GetInt() != 0 ? ZephReplaceHighASCII(a_Text)
                                                                       : a_Text;
}

// The callers divide or multiply by the engine's width and height, so the engine has to be
// initialised first.
const CZephEngine& InitializedEngine()
{
    const CZephEngine& engine = *CZephEngine::Instance();
    WEXASSERT(engine.IsInitialized());
    return engine;
}
} // namespace

float CZephFont::GetTextWidth(const std::string& a_Text) const
{
    const CZephEngine& engine = InitializedEngine();
    const std::string text = Printable(a_Text);
    // Pixels over screen width: a text of 160 pixels on a 640 pixel screen gives 0.25.
    return static_cast<float>(kyFont_GetStringPixelWidth(GetKyrrexFont(), text.c_str())) /
           static_cast<float>(engine.GetWidth());
}

float CZephFont::GetTextHeight(const std::string& a_Text) const
{
    const CZephEngine& engine = InitializedEngine();
    const std::string text = Printable(a_Text);
    return static_cast<float>(kyFont_GetStringPixelHeight(GetKyrrexFont(), text.c_str())) /
           static_cast<float>(engine.GetHeight());
}

bool CZephFont::PrintText(const char* a_Text, kyRect a_Rect, kyRGBA a_Color)
{
    // Checked before any drawing, and since PrintTextRelative and PrintTextOutlined end up here,
    // the check covers them as well.
    if (!CZephEngine::Instance()->GetInFrame())
        WexGetAssertFunction()("CZephEngine::Instance().GetInFrame()", __FILE__, __LINE__, std::string());
    const bool res = kyFont_DrawText(GetKyrrexFont(), a_Text, &a_Rect, a_Color, 0, nullptr);
    WEXASSERT_MSG(res, WexFormat("CZephFont::PrintText(): Couldn't print text '%s' to screen, using font %s.", a_Text,
                                 m_Name.c_str()));
    return true;
}

bool CZephFont::PrintTextRelative(const std::string& a_Text, float a_X, float a_Y, kyRGBA a_Color)
{
    const CZephEngine& engine = InitializedEngine();
    const std::string text = Printable(a_Text);
    const int width = kyFont_GetStringPixelWidth(GetKyrrexFont(), text.c_str());
    const int height = kyFont_GetStringPixelHeight(GetKyrrexFont(), text.c_str());
    const int left = static_cast<int>(a_X * static_cast<float>(engine.GetWidth()));
    const int top = static_cast<int>(a_Y * static_cast<float>(engine.GetHeight()));
    // The rectangle runs left, right, top, bottom and is exactly as large as the measured text. On
    // a 640 x 480 screen, position (0.5, 0.25) and a text of 100 x 16 pixels give 320, 420, 120,
    // 136.
    return PrintText(text.c_str(), kyRect{left, left + width, top, top + height}, a_Color);
}

bool CZephFont::PrintTextOutlined(const std::string& a_Text, float a_X, float a_Y, kyRGBA a_Color,
                                  bool a_Thick)
{
    const CZephEngine& engine = InitializedEngine();
    // The thickness as a fraction of the screen height, and across as a fraction of the
    // width of a 4:3 screen; at least one pixel either way.
    const float thickness = a_Thick ? 1.0f / 240.0f : 1.0f / 480.0f;
    // 480 x 0.0015625 is 0.75, which turns a fraction of the height into one of a 4:3 width. Thick
    // gives 0.003125, or 2 pixels of 640, matching the 2 of 480 in dy. On a 320 x 240 screen the
    // thin outline would be half a pixel, so the one pixel minimum applies.
    const float dx = std::max(thickness * 480.0f * 0.0015625f, 1.0f / static_cast<float>(engine.GetWidth()));
    const float dy = std::max(thickness, 1.0f / static_cast<float>(engine.GetHeight()));
    const std::array<std::array<float, 2>, 4> offsets = {{{dx, dy}, {-dx, dy}, {-dx, -dy}, {dx, -dy}}};
    bool result = true;
    // The call stands left of "&&" so that all four copies are drawn even after one has failed.
    for (const std::array<float, 2>& offset : offsets)
        result = PrintTextRelative(a_Text, a_X + offset[0], a_Y + offset[1], MODULE_OutlineColor) && result;
    // The coloured text comes last, to lie on top of the four dark copies.
    return PrintTextRelative(a_Text, a_X, a_Y, a_Color) && result;
}

bool CZephFont::DrawTextToBitmap(const std::string& a_Text, kyBitmap* a_Bitmap, kyRect a_Rect, kyRGBA a_Color)
{
    kyBitmap_Info info{};
    bool res = kyBitmap_GetInfo(a_Bitmap, &info, nullptr);
    WEXASSERT_MSG(res, "Couldn't get bitmap info.");
    const std::string text = Printable(a_Text);
    // The clip is the whole bitmap, so a rectangle reaching past its edges draws only the part
    // inside.
    const kyRect clip{0, info.Width, 0, info.Height};
    res = kyFont_DrawTextToBitmap(GetKyrrexFont(), text.c_str(), &a_Rect, a_Color, 0, &clip, a_Bitmap);
    WEXASSERT_MSG(res, "Couldn't draw text to bitmap.");
    return true;
}

bool CZephFont::DrawTextToAlpha(const std::string& a_Text, kyBitmap* a_Bitmap, kyRect a_Rect)
{
    kyBitmap* alphaBitmap = kyBitmap_GetAlpha(a_Bitmap);
    WEXASSERT_MSG(alphaBitmap != NULL, "Couldn't get alpha bitmap");
    // The alpha bitmap is an ordinary target here, so the clip comes from its own size. It is
    // attached only after the text has been drawn.
    DrawTextToBitmap(a_Text, alphaBitmap, a_Rect, MODULE_White);
    const bool res = kyBitmap_SetAlpha(a_Bitmap, alphaBitmap);
    WEXASSERT_MSG(res, "Couldn't set alpha bitmap.");
    return true;
}

bool CZephFont::PrintTextOnTexture(kyBitmap* a_TextureBitmap, const std::string& a_Text, int a_X, int a_Y,
                                   bool a_Clip, CZephTextureAnimationBackup* a_Backup)
{
    const std::string text = Printable(a_Text);
    WEXASSERT(a_TextureBitmap!=0);
    kyBitmap_Info info{};
    bool res = kyBitmap_GetInfo(a_TextureBitmap, &info, nullptr);
    WEXASSERT_MSG(res, "kyBitmap_GetInfo() fails.");
    // Restoring has to come before drawing: afterwards it would wipe the new text, and without it
    // the text of earlier scroll positions would stay on the texture.
    if (a_Backup != nullptr)
        a_Backup->Restore();
    const int width = kyFont_GetStringPixelWidth(GetKyrrexFont(), text.c_str());
    const int height = kyFont_GetStringPixelHeight(GetKyrrexFont(), text.c_str());
    // Growing offsets move the text left and up: with a_X 30 and a width of 100 it spans -30 to
    // 70, so its first 30 pixels fall outside the texture.
    const kyRect rect{-a_X, -a_X + width, -a_Y, -a_Y + height};
    const kyRect clip{0, info.Width, 0, info.Height};
    res = kyFont_DrawTextToBitmap(GetKyrrexFont(), text.c_str(), &rect, MODULE_White, 0,
                                  a_Clip ? &clip : nullptr, a_TextureBitmap);
    WEXASSERT_MSG(res, "Couldn't place text on texture.");
    return true;
}
