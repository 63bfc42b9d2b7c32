/*
 * Measures one run of text in the selected font: the width is the sum of the byte advances, and
 * the height is ascent plus descent whatever the text, even when it is empty.
 */
#include "win32/GdiText.h"

#include "win32/GdiDeviceContext.h"
#include "win32/GdiFreeType.h"
#include "win32/GdiGlyph.h"

BOOL GetTextExtentPoint32A(HDC a_DeviceContext, LPCSTR a_Text, int a_Count, SIZE* a_Size)
{
    const win32::gdi::FontRecord* font = win32::gdi::SelectedFont(a_DeviceContext);
    if (font == nullptr || a_Size == nullptr || a_Count < 0 || (a_Text == nullptr && a_Count > 0))
    {
        return FALSE;
    }
    LONG width = 0;
    for (int index = 0; index < a_Count; ++index)
    {
        // The cast keeps codes above 127 from turning negative.
        width += win32::gdi::GlyphAdvance(*font, static_cast<unsigned char>(a_Text[index]));
    }
    *a_Size = SIZE{width, font->Ascent + font->Descent};
    return TRUE;
}
