#include "win32/GdiFreeType.h"

#include <cstdlib>
#include <map>
#include <tuple>

namespace
{
// The cell height of a font made with height 0.
constexpr int kDefaultCellHeight = 16;

// A font record's file, height as CreateFontA takes it, and antialiasing.
using FontKey = std::tuple<std::string, int, bool>;

struct FreeTypeState
{
    FT_Library Library = nullptr;
    std::map<std::string, FT_Face> Faces;
    std::map<FontKey, std::shared_ptr<win32::gdi::FontRecord>> Fonts;
};

FreeTypeState MODULE_FreeType;

FT_Face LoadFace(const std::string& a_File)
{
    FreeTypeState& state = MODULE_FreeType;
    if (auto found = state.Faces.find(a_File); found != state.Faces.end())
    {
        return found->second;
    }
    if (state.Library == nullptr && FT_Init_FreeType(&state.Library) != 0)
    {
        state.Library = nullptr;
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(state.Library, a_File.c_str(), 0, &face) != 0)
    {
        return nullptr;
    }
    if ((face->face_flags & FT_FACE_FLAG_SCALABLE) == 0 || face->ascender <= face->descender)
    {
        FT_Done_Face(face);
        return nullptr;
    }
    state.Faces.emplace(a_File, face);
    return face;
}

// The character height in 26.6 pixels for a height as CreateFontA takes it: below 0
// the character height itself, above 0 the cell height (ascender to descender).
FT_F26Dot6 CharacterHeight(FT_Face a_Face, int a_Height)
{
    if (a_Height < 0)
    {
        return static_cast<FT_F26Dot6>(-static_cast<long>(a_Height)) * 64;
    }
    const long cell = a_Height > 0 ? a_Height : kDefaultCellHeight;
    const long units = a_Face->ascender - a_Face->descender;
    const FT_F26Dot6 height = (cell * 64 * a_Face->units_per_EM + units / 2) / units;
    return height > 0 ? height : 1;
}

// A length in font units at a character height, in whole pixels.
int ScaledPixels(FT_Face a_Face, long a_Units, FT_F26Dot6 a_Height)
{
    return static_cast<int>((a_Units * a_Height + a_Face->units_per_EM * 32L) / (a_Face->units_per_EM * 64L));
}
} // namespace

namespace win32::gdi
{
FontRecord::FontRecord(FT_Face a_Face, FT_Size a_Size, int a_Ascent, int a_Descent, bool a_Antialias)
    : Face(a_Face), Size(a_Size), Ascent(a_Ascent), Descent(a_Descent), Antialias(a_Antialias)
{
    Advances.fill(-1);
}

FontRecord::~FontRecord()
{
    FT_Done_Size(Size);
}

void FontRecord::Activate() const
{
    FT_Activate_Size(Size);
}

std::shared_ptr<FontRecord> OpenFont(const std::string& a_File, int a_Height, bool a_Antialias)
{
    FontKey key{a_File, a_Height, a_Antialias};
    if (auto found = MODULE_FreeType.Fonts.find(key); found != MODULE_FreeType.Fonts.end())
    {
        return found->second;
    }
    FT_Face face = LoadFace(a_File);
    FT_Size size = nullptr;
    if (face == nullptr || FT_New_Size(face, &size) != 0)
    {
        return nullptr;
    }
    const FT_F26Dot6 height = CharacterHeight(face, a_Height);
    if (FT_Activate_Size(size) != 0 || FT_Set_Char_Size(face, 0, height, 72, 72) != 0)
    {
        FT_Done_Size(size);
        return nullptr;
    }
    // The cell splits into ascent and descent as the face's metrics do; a cell height
    // asked for is kept exactly.
    const int ascent = ScaledPixels(face, face->ascender, height);
    const int descent = a_Height > 0 ? a_Height - ascent
                                     : ScaledPixels(face, face->ascender - face->descender, height) - ascent;
    auto font = std::make_shared<FontRecord>(face, size, ascent, descent, a_Antialias);
    MODULE_FreeType.Fonts.emplace(std::move(key), font);
    return font;
}

void ResetFreeType()
{
    FreeTypeState& state = MODULE_FreeType;
    state.Fonts.clear();
    for (auto& [file, face] : state.Faces)
    {
        FT_Done_Face(face);
    }
    state.Faces.clear();
    if (state.Library != nullptr)
    {
        FT_Done_FreeType(state.Library);
        state.Library = nullptr;
    }
}
} // namespace win32::gdi
