// Writes the engine's built-in character set as a C++ array of the bytes of an 8-bit
// Windows BMP file (1024 x 14, palette index 0 black and transparent, 1 white).
// Usage: charset <output .inc file>

#include "BmpWriter.h"
#include "CharsetGlyphs.h"

#include <cstdio>

namespace
{
constexpr int kBytesPerLine = 16;
}

int main(int a_Argc, char** a_Argv)
{
    if (a_Argc != 2)
    {
        std::fprintf(stderr, "usage: charset <output .inc file>\n");
        return 2;
    }
    bmp::Image image;
    image.Width = charset::kGlyphWidth * charset::kGlyphCount;
    image.Height = charset::kGlyphHeight;
    image.BitCount = 8;
    image.Pixels = charset::RenderGlyphs();
    image.Palette.assign(256, 0);
    image.Palette[1] = 0xFFFFFF;
    const std::vector<uint8_t> file = bmp::Write(image);

    std::FILE* out = std::fopen(a_Argv[1], "wb");
    if (!out)
    {
        std::perror(a_Argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "// The built-in character set as a BMP file: written by tools/charset, do not edit.\n");
    for (size_t i = 0; i < file.size(); ++i)
        std::fprintf(out, "0x%02x,%s", file[i], (i + 1) % kBytesPerLine == 0 ? "\n" : " ");
    std::fprintf(out, "\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
