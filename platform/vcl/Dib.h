#pragma once
// The device-independent bitmap of the component layer: pixels of 1 to 32 bits in
// rows padded to 4 bytes and stored bottom-up, a colour table for 8 bits and fewer, a
// transparent colour, and loading and saving through streams as BMP files (picture
// formats derive from it and read their own).

#include "vcl/Color.h"
#include "vcl/Streams.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vcl
{
enum class TTransparentMode
{
    tmAuto,  // the bottom-left pixel is the transparent colour
    tmFixed, // TransparentColor is
};

class TDIB : public TObject
{
public:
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
    // Row a_Y counted from the top; null outside the image.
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
    void SetColors(std::vector<uint32_t> a_Colors) { m_Colors = std::move(a_Colors); }

    // Copies size, pixels, colour table and transparency.
    void Assign(const TDIB& a_Source);

    virtual void LoadFromStream(TStream& a_Stream);
    virtual void SaveToStream(TStream& a_Stream) const;
    void LoadFromFile(const std::string& a_FileName);
    void SaveToFile(const std::string& a_FileName) const;

private:
    int m_Width = 0;
    int m_Height = 0;
    int m_BitCount = 0;
    int m_WidthBytes = 0;
    std::vector<uint8_t> m_Bits; // bottom row first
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
