// Fuzz target for font files through the platform's FreeType layer: a face file opens
// at character and cell heights, plain and antialiased, or is refused; every character
// of the Western code page of a face that opened renders with a coverage image of its
// own size, or fails.
#include "FuzzScratchFolder.h"

#include "win32/GdiFreeType.h"
#include "win32/GdiGlyph.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
const std::filesystem::path& FontPath()
{
    static const FuzzScratchFolder folder("fuzz_font");
    static const std::filesystem::path file = folder.Path() / "Fuzz.ttf";
    return file;
}

void RenderAll(const win32::gdi::FontRecord& a_Font, bool a_Mono)
{
    const win32::gdi::GlyphTransform slanted{0x10000, 0x4000, 0, 0x10000};
    for (int code = 0; code < 256; ++code)
    {
        win32::gdi::Glyph glyph;
        const auto character = static_cast<unsigned char>(code);
        if (win32::gdi::RenderGlyph(a_Font, character, a_Mono,
                                    code % 2 ? slanted : win32::gdi::GlyphTransform{}, &glyph) &&
            (glyph.Width < 0 || glyph.Height < 0 ||
             glyph.Coverage.size() != static_cast<size_t>(glyph.Width) * static_cast<size_t>(glyph.Height)))
            std::abort();
        win32::gdi::GlyphAdvance(a_Font, character);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    if (a_Size > 1 << 20)
        return 0;
    {
        std::ofstream file(FontPath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(a_Data), static_cast<std::streamsize>(a_Size));
    }
    for (const int height : {-16, 24})
    {
        const bool antialias = height > 0;
        if (const std::shared_ptr<win32::gdi::FontRecord> font =
                win32::gdi::OpenFont(FontPath().string(), height, antialias))
            RenderAll(*font, !antialias);
    }
    // Faces are kept per file name: the next input's file is a new face.
    win32::gdi::ResetFreeType();
    return 0;
}
