#pragma once
// A font description: face name, height in pixels, colour and style, with an event
// that fires after every change. Canvases and controls make the device font from it
// when they draw; the description holds no drawing object itself.

#include "vcl/Color.h"
#include "vcl/NotifyEvent.h"

#include <cstdint>
#include <string>

namespace vcl
{
// Bits of a font style.
using TFontStyles = uint32_t;
constexpr TFontStyles fsBold = 1U << 0;
constexpr TFontStyles fsItalic = 1U << 1;
constexpr TFontStyles fsUnderline = 1U << 2;
constexpr TFontStyles fsStrikeOut = 1U << 3;

// Pixels per inch of the layer's screen, by which point sizes become pixel heights.
constexpr int kScreenPixelsPerInch = 96;

class TFont : public TObject
{
public:
    const std::string& Name() const { return m_Name; }
    void SetName(const std::string& a_Value);
    // Negative: the character height in pixels; positive: the cell height.
    int Height() const { return m_Height; }
    void SetHeight(int a_Value);
    // The size in points, from and to Height at kScreenPixelsPerInch.
    int Size() const;
    void SetSize(int a_Value);
    TColor Color() const { return m_Color; }
    void SetColor(TColor a_Value);
    TFontStyles Style() const { return m_Style; }
    void SetStyle(TFontStyles a_Value);

    // Takes every attribute of a_Source; one change event when any differed.
    void Assign(const TFont& a_Source);

    const TNotifyEvent& OnChange() const { return m_OnChange; }
    void SetOnChange(TNotifyEvent a_Event) { m_OnChange = a_Event; }

private:
    void Changed();

    std::string m_Name = "MS Sans Serif";
    int m_Height = -11;
    TColor m_Color = clWindowText;
    TFontStyles m_Style = 0;
    TNotifyEvent m_OnChange;
};
} // namespace vcl
