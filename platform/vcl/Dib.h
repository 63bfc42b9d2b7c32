#pragma once
// The device-independent bitmap of the component layer: pixels of 1 to 32 bits in
// rows padded to 4 bytes and stored bottom-up, a colour table for 8 bits and fewer, a
// transparent colour, a canvas that draws on the pixels, and loading and saving
// through streams as BMP files (picture formats derive from it and read their own).

#include "vcl/Color.h"
#include "vcl/Streams.h"

#include "win32/Gdi.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vcl
{
enum class TTransparentMode
{
    tmAuto,  // the bottom-left pixel is the transparent colour
    tmFixed, // TransparentColor is
};

class TCanvas;

class TDIB : public TObject
{
public:
    TDIB();
    ~TDIB() noexcept(false) override;

    // A width or height of 0 or less empties the image. Bit counts 1, 4, 8, 16, 24
    // and 32; others raise EInvalidGraphic "Invalid bit count".
    void SetSize(int a_Width, int a_Height, int a_BitCount);
    void Clear() { SetSize(0, 0, 0); }
    bool Empty() const { return m_Width <= 0 || m_Height <= 0; }

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    int BitCount() const { return m_BitCount; }
    // Bytes of one stored row, padded to 4.
    int WidthBytes() const { return m_WidthBytes; }
    // The top row and the signed step from a row to the one below it (negative for
    // bottom-up storage).
    uint8_t* TopPBits() { return ScanLine(0); }
    const uint8_t* TopPBits() const { return ScanLine(0); }
    int64_t NextLine() const { return -static_cast<int64_t>(m_WidthBytes); }
    // Row a_Y counted from the top; null outside the image. Row pointers hold until
    // the size or the colours change or the canvas is first taken after that.
    uint8_t* ScanLine(int a_Y);
    const uint8_t* ScanLine(int a_Y) const;
    // 24 bits: red + green * 256 + blue * 65536; 32 bits: the four bytes (blue lowest);
    // other depths: the raw pixel bits. 0 outside the image.
    uint32_t Pixel(int a_X, int a_Y) const;
    // The pixel's colour as a 32-bit pixel holds it: blue in the lowest byte, then green
    // and red, alpha 0; a palette index outside the colour table gives black.
    uint32_t PixelRgb(int a_X, int a_Y) const;

    bool Transparent() const { return m_Transparent; }
    void SetTransparent(bool a_Value) { m_Transparent = a_Value; }
    TTransparentMode TransparentMode() const { return m_TransparentMode; }
    void SetTransparentMode(TTransparentMode a_Mode) { m_TransparentMode = a_Mode; }
    TColor TransparentColor() const { return m_TransparentColor; }
    void SetTransparentColor(TColor a_Color) { m_TransparentColor = a_Color; }
    // The key value compared with pixels: TransparentColor as red + green * 256 +
    // blue * 65536 with tmFixed, else the bottom-left pixel.
    uint32_t EffectiveTransparentColor() const;

    // The colour table, entries as 0x00RRGGBB; pixel values of 8 bits and fewer index it.
    const std::vector<uint32_t>& Colors() const { return m_Colors; }
    void SetColors(std::vector<uint32_t> a_Colors);

    // Draws on the pixels; drawing changes pictures of 24 and 32 bits (those of other
    // depths are a source only), and nothing while the picture is empty or of 16 bits.
    TCanvas& Canvas();
    // The device context that holds the pixels once Canvas was taken, for copying
    // them elsewhere; null before.
    HDC DeviceContext() const { return m_Context; }

    // Copies size, pixels, colour table and transparency.
    void Assign(const TDIB& a_Source);

    virtual void LoadFromStream(TStream& a_Stream);
    virtual void SaveToStream(TStream& a_Stream) const;
    void LoadFromFile(const std::string& a_FileName);
    void SaveToFile(const std::string& a_FileName) const;

private:
    uint8_t* Data() { return m_Section != nullptr ? m_SectionBits : m_Bits.data(); }
    const uint8_t* Data() const { return m_Section != nullptr ? m_SectionBits : m_Bits.data(); }
    // Moves the pixels into a DIB section selected into the canvas's context, when
    // the depth has one.
    void MakeSection();
    // Frees the section, its pixels moved back first when a_Keep.
    void DropSection(bool a_Keep);

    int m_Width = 0;
    int m_Height = 0;
    int m_BitCount = 0;
    int m_WidthBytes = 0;
    std::vector<uint8_t> m_Bits; // bottom row first, while there is no section
    HDC m_Context = nullptr;
    HGDIOBJ m_ContextBitmap = nullptr;
    HBITMAP m_Section = nullptr;
    uint8_t* m_SectionBits = nullptr; // the same layout as m_Bits
    std::unique_ptr<TCanvas> m_Canvas;
    std::vector<uint32_t> m_Colors;
    bool m_Transparent = false;
    TTransparentMode m_TransparentMode = TTransparentMode::tmAuto;
    TColor m_TransparentColor = 0;
};

// A picture that cannot be made or read.
class EInvalidGraphic : public Exception
{
public:
    using Exception::Exception;
};
} // namespace vcl
