/*
 * Acquires a screen device context and a system font on construction and gives both back on
 * destruction. m_Previous is set only when both exist and the selection succeeded, which is why
 * IsValid tests it alone.
 */
#include "Engine/kyFontGdi.h"

#include "Engine/kyFontRecord.h"
#include "win32/GdiText.h"
#include "win32/Window.h"

kyFont_GdiFont::kyFont_GdiFont(const kyFont& a_Font)
    : m_Window(GetDesktopWindow()), m_Context(GetDC(m_Window)),
      m_Font(CreateFontA(-a_Font.Size, 0, 0, 0, a_Font.Weight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                         OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, a_Font.FaceName))
{
    if (m_Context && m_Font)
        m_Previous = SelectObject(m_Context, m_Font);
    if (!m_Previous)
        KY_FONT_ERROR("kyFont: cannot make the system font");
}

kyFont_GdiFont::~kyFont_GdiFont()
{
    // The font has to leave the context before it can be deleted.
    if (m_Previous)
        SelectObject(m_Context, m_Previous);
    if (m_Font)
        DeleteObject(m_Font);
    if (m_Context)
        ReleaseDC(m_Window, m_Context);
}
