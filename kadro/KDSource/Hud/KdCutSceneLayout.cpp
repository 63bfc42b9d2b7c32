/*
 * Reads the cut scene settings with their defaults and limits, then turns them into the
 * rectangles, font size and fade time the scene uses. All reading comes first, in a fixed key
 * order, and the geometry is worked out afterwards from the local values.
 */
#include "KdCutSceneLayout.h"
#include "KdIniReader.h"

#include "ZephPlayerFile.h"

#include <climits>
#include <cmath>

namespace
{
// One 640th and one 480th, so multiplying by them turns virtual pixels into fractions of the
// screen.
constexpr float MODULE_PerVirtualX = 0.0015625f;
constexpr float MODULE_PerVirtualY = 0.0020833334f;
// The longest fade a setting may ask for, in seconds.
constexpr float MODULE_MaxFadeSeconds = 3600.0f;

SKdScreenRect ToFractions(float a_Left, float a_Right, float a_Top, float a_Bottom)
{
    return {a_Left * MODULE_PerVirtualX, a_Right * MODULE_PerVirtualX, a_Top * MODULE_PerVirtualY,
            a_Bottom * MODULE_PerVirtualY};
}
} // namespace

SKdCutSceneLayout KdReadCutSceneLayout()
{
    const CKdIniReader section(ZephGetGameIniFileName(), "CUT Scene");
    const float textWidth = section.ReadFloat("TextWidth", 320.0f, 0.0f, 640.0f);
    const float textHeight = section.ReadFloat("TextHeight", 48.0f, 0.0f, 640.0f);
    const float boxWidth = section.ReadFloat("BoxWidth", 640.0f, 0.0f, 640.0f);
    const float boxHeight = section.ReadFloat("BoxHeight", 64.0f, 0.0f, 640.0f);
    // The value is not kept, nor are those of the icon keys and FontAA; the calls are there for
    // the keys themselves.
    section.ReadFloat("FontSpaceX", 0.0f, 0.0f, 640.0f);
    section.ReadFloat("FontSpaceY", 0.0f, 0.0f, 480.0f);
    section.ReadFloat("ScrnIconX", 590.0f, 0.0f, 640.0f);
    section.ReadFloat("ScrnIconY", 10.0f, 0.0f, 640.0f);
    const float textBoxY = section.ReadFloat("TextBoxY", 300.0f, 0.0f, 640.0f);
    const float fontSize = section.ReadFloat("FontSize", 15.0f, 8.0f, 64.0f);
    section.ReadInt("IconBaseX", 210, INT_MIN, INT_MAX);
    section.ReadInt("IconBaseY", 168, INT_MIN, INT_MAX);
    const float fadeTime = section.ReadFloat("FadeTime", 2.0f, 0.0f, MODULE_MaxFadeSeconds);
    const std::string fontName = section.ReadText("FontName", "Comic Sans MS");
    section.ReadInt("FontAA", 1, INT_MIN, INT_MAX);
    section.ReadInt("IconWidth", 210, INT_MIN, INT_MAX);
    section.ReadInt("IconHeight", 168, INT_MIN, INT_MAX);

    SKdCutSceneLayout layout;
    layout.TopBar = ToFractions(0.0f, boxWidth, 0.0f, boxHeight);
    layout.BottomBar = ToFractions(0.0f, boxWidth, 480.0f - boxHeight, 480.0f);
    // Centres the box: a width of 320 runs from 160 to 480, stored as 0.25 to 0.75.
    const float textLeft = (640.0f - textWidth) / 2.0f;
    layout.TextBox = ToFractions(textLeft, textLeft + textWidth, textBoxY, textBoxY + textHeight);
    layout.FontName = fontName;
    layout.FontSize = fontSize / 640.0f;
    // Part seconds are cut off before scaling: 2.9 gives 2000 and 0.9 gives 0, which ends a fade
    // without its own time on its first frame. The 3600 second limit keeps the product well inside
    // an int.
    layout.FadeTime = static_cast<int>(std::trunc(fadeTime)) * 1000;
    return layout;
}
