#pragma once
// The bitmap: pixels in a memory device context that its canvas draws on, 32 bits
// per pixel (blue, green, red, alpha from the lowest byte up, the top row first) or,
// when monochrome, 1 bit per pixel whose black and white take the text and background
// colours of the context it is copied into (a monochrome bitmap is a source only: its
// canvas changes nothing). It owns its device context, pixels and canvas; a
// transparent bitmap leaves what lies under its transparent colour when it is drawn.

#include "vcl/Canvas.h"
#include "vcl/Dib.h"
#include "vcl/NotifyEvent.h"

#include <memory>

namespace vcl
{
class TBitmap : public TObject
{
public:
    TBitmap();
    ~TBitmap() noexcept(false) override;

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool Empty() const { return m_Width <= 0 || m_Height <= 0; }
    // Keeps the pixels the old and new sizes share; new pixels are black. A width or
    // height of 0 or less empties the bitmap.
    void SetSize(int a_Width, int a_Height);
    void SetWidth(int a_Value) { SetSize(a_Value, m_Height); }
    void SetHeight(int a_Value) { SetSize(m_Width, a_Value); }

    bool Monochrome() const { return m_Monochrome; }
    // To monochrome: white pixels stay white, all others become black. Back to colour:
    // black and white pixels of 32 bits.
    void SetMonochrome(bool a_Value);

    // Draws on the pixels.
    TCanvas& Canvas() { return *m_Canvas; }
    // The device context that holds the pixels, for copying them elsewhere.
    HDC DeviceContext() const { return m_Context; }
    // Row a_Y of a colour bitmap, counted from the top; null outside it or when monochrome.
    uint8_t* ScanLine(int a_Y);
    const uint8_t* ScanLine(int a_Y) const;

    // The pixel's colour as a 32-bit pixel holds it (blue in the lowest byte, alpha
    // left out); black outside the bitmap.
    uint32_t PixelRgb(int a_X, int a_Y) const;

    bool Transparent() const { return m_Transparent; }
    void SetTransparent(bool a_Value);
    TTransparentMode TransparentMode() const { return m_TransparentMode; }
    void SetTransparentMode(TTransparentMode a_Mode);
    // With tmFixed the colour set; with tmAuto the colour of the bottom-left pixel
    // (clNone for an empty bitmap). Setting it makes the mode tmFixed.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor a_Color);

    // Copies size, pixels, monochrome state and transparency.
    void Assign(const TBitmap& a_Source);
    // Copies size, pixels (a 32-bit picture byte for byte, others as colours) and transparency.
    void Assign(const TDIB& a_Source);

    // Reads a BMP file image (as the DIB reads it) and takes its pixels; on failure
    // the bitmap keeps what it had.
    void LoadFromStream(TStream& a_Stream);
    // Writes a 32-bit BMP file image; an empty bitmap writes nothing.
    void SaveToStream(TStream& a_Stream) const;
    void LoadFromFile(const std::string& a_FileName);
    void SaveToFile(const std::string& a_FileName) const;

    // Fires after the size, pixels as a whole, monochrome state or transparency changed;
    // drawing on the canvas does not fire it.
    const TNotifyEvent& OnChange() const { return m_OnChange; }
    void SetOnChange(TNotifyEvent a_Event) { m_OnChange = a_Event; }

private:
    // Puts a_Bitmap (null: none) in place of the current pixels, which are deleted.
    void Replace(HBITMAP a_Bitmap, int a_Width, int a_Height, bool a_Monochrome, uint8_t* a_Bits);
    void Changed();

    HDC m_Context = nullptr;
    HGDIOBJ m_ContextBitmap = nullptr; // the context's own, selected back before deletion
    HBITMAP m_Bitmap = nullptr;
    uint8_t* m_Bits = nullptr; // colour pixels, top row first
    int m_Width = 0;
    int m_Height = 0;
    bool m_Monochrome = false;
    std::unique_ptr<TCanvas> m_Canvas;
    bool m_Transparent = false;
    TTransparentMode m_TransparentMode = TTransparentMode::tmAuto;
    TColor m_TransparentColor = clNone;
    TNotifyEvent m_OnChange;
};
} // namespace vcl
