// The registered sounds and bitmaps as stand-in files, and the writing of game files.
#include "DemoContent.h"
#include "DemoSounds.h"

#include "BmpWriter.h"
#include "WexFileSystem.h"
#include "ZephFileSystem.h"

#include "win32/GameFolder.h"
#include "win32/Profile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

namespace democontent
{
namespace
{
constexpr int BITMAP_SIZE = 16;
// How much of the scene the black backdrop of the pause screen and the menu hides.
constexpr uint8_t BACKDROP_OPACITY = 160;

// Bitmaps that the game loads by name rather than through a registered file name.
const char* const LOADED_BY_NAME[] = {"hidefog.bmp",   "progress.bmp",    "progress_a.bmp",
                                      "crosshair.bmp", "crosshair_a.bmp", "ririziv_trail3.bmp"};

std::string Lower(std::string a_Text)
{
    std::transform(a_Text.begin(), a_Text.end(), a_Text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return a_Text;
}

// How far a pixel of the square bitmap lies from its middle: 0 there, 1 at the middle of
// an edge and beyond towards the corners.
float FromMiddle(int a_X, int a_Y)
{
    const float middle = (BITMAP_SIZE - 1) / 2.0f;
    return std::hypot(static_cast<float>(a_X) - middle, static_cast<float>(a_Y) - middle) / (middle + 0.5f);
}

// A soft round glow of one colour, derived from the name, so that stand-ins differ, on
// black: the sparks, drops and flakes that are drawn with it look round.
std::vector<unsigned char> ColourBitmap(const std::string& a_Name)
{
    const size_t hash = std::hash<std::string>{}(Lower(a_Name));
    const uint8_t rgb[3] = {uint8_t(64 + hash % 160), uint8_t(64 + (hash >> 8) % 160),
                            uint8_t(64 + (hash >> 16) % 160)};
    bmp::Image image;
    image.Width = image.Height = BITMAP_SIZE;
    for (int y = 0; y < BITMAP_SIZE; ++y)
        for (int x = 0; x < BITMAP_SIZE; ++x)
        {
            const float light = std::clamp(1.2f - FromMiddle(x, y), 0.0f, 1.0f);
            for (int channel = 2; channel >= 0; --channel)
                image.Pixels.push_back(uint8_t(std::min(255.0f, rgb[channel] * 1.5f * light)));
        }
    return bmp::Write(image);
}

std::vector<unsigned char> GreyBitmap(uint8_t a_Grey)
{
    bmp::Image image;
    image.Width = image.Height = BITMAP_SIZE;
    image.Pixels.assign(size_t(BITMAP_SIZE) * BITMAP_SIZE * 3, a_Grey);
    return bmp::Write(image);
}

// An alpha bitmap: opaque up to a_Opacity in the middle, fading to clear at the rim.
std::vector<unsigned char> FallOffBitmap(uint8_t a_Opacity)
{
    bmp::Image image;
    image.Width = image.Height = BITMAP_SIZE;
    for (int y = 0; y < BITMAP_SIZE; ++y)
        for (int x = 0; x < BITMAP_SIZE; ++x)
            image.Pixels.insert(image.Pixels.end(), 3,
                                uint8_t(a_Opacity * std::clamp(1.0f - FromMiddle(x, y), 0.0f, 1.0f)));
    return bmp::Write(image);
}

std::vector<unsigned char> BitmapFor(const std::string& a_Name, bool a_IsAlpha)
{
    const std::string lower = Lower(a_Name);
    // The fade and the darkening of the pause screen and the menu are black; the darkening
    // lies evenly over the whole screen, the HUD and the communicator included.
    if (lower == "fade.bmp" || lower == "black.bmp")
        return GreyBitmap(0);
    if (lower == "black_a.bmp")
        return GreyBitmap(BACKDROP_OPACITY);
    // Registered alpha bitmaps are drawn as sprites; other alpha twins loaded by name stay
    // opaque unless their writer asks for a sprite's (DemoSpriteAlpha).
    if (a_IsAlpha)
        return DemoSpriteAlpha();
    if (lower.ends_with("_a.bmp"))
        return GreyBitmap(255);
    return ColourBitmap(a_Name);
}

} // namespace

bool GameFileExists(const std::string& a_Name)
{
    const auto path = win32::ResolveGamePath(a_Name);
    return path && std::filesystem::exists(*path);
}

bool WriteIfMissing(const std::string& a_Name, const std::function<std::vector<unsigned char>()>& a_Bytes)
{
    return GameFileExists(a_Name) || WriteGameFile(a_Name, a_Bytes());
}

bool WriteIniValue(const std::string& a_File, const std::string& a_Section, const std::string& a_Key,
                   const std::string& a_Value)
{
    if (WritePrivateProfileStringA(a_Section.c_str(), a_Key.c_str(), a_Value.c_str(), a_File.c_str()))
        return true;
    std::fprintf(stderr, "democontent: cannot write %s [%s] %s\n", a_File.c_str(), a_Section.c_str(),
                 a_Key.c_str());
    return false;
}

bool WriteGameFile(const std::string& a_Name, const std::vector<unsigned char>& a_Bytes)
{
    const auto path = win32::ResolveGamePath(a_Name);
    if (!path)
    {
        std::fprintf(stderr, "democontent: refused name %s\n", a_Name.c_str());
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(path->parent_path(), error);
    const std::filesystem::path temporary = path->string() + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(a_Bytes.data()), std::streamsize(a_Bytes.size()));
        if (!file.flush())
        {
            std::fprintf(stderr, "democontent: cannot write %s\n", temporary.c_str());
            return false;
        }
    }
    std::filesystem::rename(temporary, *path, error);
    if (error)
    {
        std::fprintf(stderr, "democontent: cannot replace %s: %s\n", path->c_str(), error.message().c_str());
        return false;
    }
    return true;
}

bool WriteGameFile(const std::string& a_Name, const std::string& a_Text)
{
    return WriteGameFile(a_Name, std::vector<unsigned char>(a_Text.begin(), a_Text.end()));
}

std::vector<unsigned char> DemoSpriteAlpha()
{
    return FallOffBitmap(160);
}

std::vector<unsigned char> DemoBitmap(const std::string& a_Name)
{
    return BitmapFor(a_Name, false);
}

bool WriteRegisteredFiles()
{
    bool ok = true;
    const CWexFileSystem* fileSystem = CWexFileSystem::GetInstance();
    for (int i = 0; i < fileSystem->GetFileNameCount(); ++i)
    {
        const CWexFileName* name = fileSystem->GetFileName(i);
        const std::string fullName = name->GetFolder().GetFullFileName(name->GetName());
        if (dynamic_cast<const CZephSoundFileName*>(name))
            ok &= WriteIfMissing(fullName, [&] { return DemoSound(name->GetName()); });
        else if (dynamic_cast<const CZephBitmapFileName*>(name))
        {
            const bool isAlpha = dynamic_cast<const CZephAlphaBitmapFileName*>(name) != nullptr;
            ok &= WriteIfMissing(fullName, [&] { return BitmapFor(name->GetName(), isAlpha); });
        }
    }
    for (const char* name : LOADED_BY_NAME)
        ok &=
            WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName(name), [&] { return BitmapFor(name, false); });
    return ok;
}
} // namespace democontent
