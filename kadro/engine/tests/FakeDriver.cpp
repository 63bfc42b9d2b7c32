/*
 * Provides a driver table whose functions work on textures in memory and record the calls that
 * create, destroy, lock, unlock or link them. The table functions receive no object, so they reach
 * the fake through MODULE_Current, which the constructor sets; a FakeDriver must be alive whenever
 * they run. Handles are the addresses of the stored textures, and Find checks them against the
 * list. The enumeration and the Get functions record nothing.
 */
#include "FakeDriver.h"

#include "Engine/kyPixelFormat.h"

#include <algorithm>
#include <cstdio>

namespace
{
FakeDriver* MODULE_Current = nullptr;

// Halves the size once per level but never goes below 1: for 64x32, level 5 is 2x1 and level 6 is
// 1x1.
int LevelSize(int a_Size, int a_Mip)
{
    const int size = a_Size >> a_Mip;
    return size > 0 ? size : 1;
}

// Uses the id instead of the address, so recorded lines are the same in every run. An unknown
// handle appears as "null".
std::string Name(const FakeDriver::Texture* a_Texture)
{
    if (!a_Texture)
        return "null";
    std::string name = "#";
    name += std::to_string(a_Texture->Id);
    return name;
}
} // namespace

FakeDriver::FakeDriver() : m_Formats(GlideFormats())
{
    m_Table.Name = "Fake driver";
    m_Table.VersionMajor = KY_DRIVER_VERSION_MAJOR;
    m_Table.VersionMinor = KY_DRIVER_VERSION_MINOR;
    m_Table.EnumPixelFormats = EnumPixelFormats;
    m_Table.THandle_Create = Create;
    m_Table.THandle_Destroy = Destroy;
    m_Table.THandle_Lock = Lock;
    m_Table.THandle_UnLock = UnLock;
    m_Table.THandle_SetPalette = SetPalette;
    m_Table.THandle_GetPalette = GetPalette;
    m_Table.THandle_SetAlpha = SetAlpha;
    m_Table.THandle_GetAlpha = GetAlpha;
    m_Table.THandle_GetInfo = GetInfo;
    MODULE_Current = this;
}

FakeDriver::~FakeDriver()
{
    // If a newer fake has taken over, destroying the older one must not disconnect it. An earlier
    // fake does not become current again.
    if (MODULE_Current == this)
        MODULE_Current = nullptr;
}

std::vector<kyDriver_PixelFormat> FakeDriver::GlideFormats()
{
    return {{1, 0x40002}, {7, 0x40002}, {5, 0x40002}, {1, 0x2},
            {5, 0x20001}, {5, 0x4},     {13, 0x8},    {8, 0x40002}};
}

FakeDriver* FakeDriver::Current()
{
    return MODULE_Current;
}

FakeDriver::Texture* FakeDriver::Find(kyDriver_THandle a_Handle)
{
    // The handle is only compared, never dereferenced, so an unknown value gives null.
    for (const auto& texture : m_Textures)
        if (reinterpret_cast<kyDriver_THandle>(texture.get()) == a_Handle)
            return texture.get();
    return nullptr;
}

int FakeDriver::LiveTextures() const
{
    return static_cast<int>(m_Textures.size());
}

int FakeDriver::Count(const std::string& a_Prefix) const
{
    // Searching backwards from position 0 can match only at the start, so "Lock" does not count
    // "UnLock" lines. "Lock #1" does also count "Lock #10 0".
    return static_cast<int>(std::count_if(m_Calls.begin(), m_Calls.end(),
                                          [&](const std::string& a_Call)
                                          { return a_Call.rfind(a_Prefix, 0) == 0; }));
}

kyDriver_Bool FakeDriver::EnumPixelFormats(kyDriver_EnumPixelFormatsCallback a_Callback, void* a_Context)
{
    // The callback ends the listing by returning 0, which is still reported as success.
    for (const kyDriver_PixelFormat& format : Current()->m_Formats)
        if (!a_Callback(&format, a_Context))
            break;
    return 1;
}

kyDriver_THandle FakeDriver::Create(int32_t a_Width, int32_t a_Height, int32_t a_Mips,
                                    const kyDriver_PixelFormat* a_Format)
{
    FakeDriver* driver = Current();
    auto texture = std::make_unique<Texture>();
    // Ids rise from 1 and are not reused after Destroy, so a line identifies one texture for the
    // life of the fake.
    texture->Id = driver->m_NextId++;
    texture->Width = a_Width;
    texture->Height = a_Height;
    texture->Mips = a_Mips;
    texture->Format = *a_Format;
    const int bytes = kyPixelFormat_BytesPerPixel(a_Format->PixelFormat);
    // Every level is filled with zeros and has no row padding. At two bytes per pixel, 64x32 takes
    // 4096 bytes and the next level 1024.
    for (int mip = 0; mip < a_Mips; ++mip)
        texture->Levels.emplace_back(size_t(LevelSize(a_Width, mip)) * LevelSize(a_Height, mip) * bytes, 0);
    char line[96];
    std::snprintf(line, sizeof(line), "Create %dx%dx%d %d 0x%x %s", a_Width, a_Height, a_Mips,
                  a_Format->PixelFormat, a_Format->Flags, Name(texture.get()).c_str());
    driver->Record(line);
    driver->m_Textures.push_back(std::move(texture));
    // The list holds pointers, so the texture keeps its address when the list grows and the handle
    // stays valid until Destroy.
    return reinterpret_cast<kyDriver_THandle>(driver->m_Textures.back().get());
}

kyDriver_Bool FakeDriver::Destroy(kyDriver_THandle a_Handle)
{
    FakeDriver* driver = Current();
    Texture* texture = driver->Find(a_Handle);
    // Recorded before the erase, because Name reads the texture. For an unknown handle the erase
    // removes nothing, since the list contains no null entries.
    driver->Record("Destroy " + Name(texture));
    std::erase_if(driver->m_Textures, [&](const auto& a_Texture) { return a_Texture.get() == texture; });
    return texture != nullptr;
}

kyDriver_Bool FakeDriver::Lock(kyDriver_THandle a_Handle, int32_t a_Mip, void** a_Data)
{
    FakeDriver* driver = Current();
    Texture* texture = driver->Find(a_Handle);
    driver->Record("Lock " + Name(texture) + " " + std::to_string(a_Mip));
    // A refused lock has already been recorded and leaves a_Data unchanged.
    if (!texture || a_Mip < 0 || a_Mip >= texture->Mips)
        return 0;
    *a_Data = texture->Levels[a_Mip].data();
    return 1;
}

kyDriver_Bool FakeDriver::UnLock(kyDriver_THandle a_Handle, int32_t a_Mip)
{
    // Reports success even for an unknown handle or a level that was not locked; tests find such
    // calls in the record.
    FakeDriver* driver = Current();
    driver->Record("UnLock " + Name(driver->Find(a_Handle)) + " " + std::to_string(a_Mip));
    return 1;
}

// The member pointer selects the palette or the alpha link, so both share this code. The linked
// handle is stored as given: null clears the link, and an unknown handle is kept although it is
// recorded as "null".
kyDriver_Bool FakeDriver::SetLink(const char* a_Call, kyDriver_THandle a_Handle, kyDriver_THandle a_Linked,
                                  kyDriver_THandle Texture::*a_Slot)
{
    FakeDriver* driver = Current();
    Texture* texture = driver->Find(a_Handle);
    driver->Record(std::string(a_Call) + " " + Name(texture) + " " + Name(driver->Find(a_Linked)));
    if (texture)
        texture->*a_Slot = a_Linked;
    return texture != nullptr;
}

kyDriver_THandle FakeDriver::GetLink(kyDriver_THandle a_Handle, kyDriver_THandle Texture::*a_Slot)
{
    Texture* texture = Current()->Find(a_Handle);
    return texture ? texture->*a_Slot : nullptr;
}

kyDriver_Bool FakeDriver::SetPalette(kyDriver_THandle a_Handle, kyDriver_THandle a_Palette)
{
    return SetLink("SetPalette", a_Handle, a_Palette, &Texture::Palette);
}

kyDriver_THandle FakeDriver::GetPalette(kyDriver_THandle a_Handle)
{
    return GetLink(a_Handle, &Texture::Palette);
}

kyDriver_Bool FakeDriver::SetAlpha(kyDriver_THandle a_Handle, kyDriver_THandle a_Alpha)
{
    return SetLink("SetAlpha", a_Handle, a_Alpha, &Texture::Alpha);
}

kyDriver_THandle FakeDriver::GetAlpha(kyDriver_THandle a_Handle)
{
    return GetLink(a_Handle, &Texture::Alpha);
}

kyDriver_Bool FakeDriver::GetInfo(kyDriver_THandle a_Handle, int32_t a_Mip, kyDriver_THandleInfo* a_Info)
{
    Texture* texture = Current()->Find(a_Handle);
    if (!texture || a_Mip < 0 || a_Mip >= texture->Mips)
        return 0;
    // The stride equals the width in pixels, matching the unpadded rows made in Create.
    a_Info->Width = a_Info->Stride = LevelSize(texture->Width, a_Mip);
    a_Info->Height = LevelSize(texture->Height, a_Mip);
    a_Info->PixelFormat = texture->Format;
    const bool keyed = (texture->Format.Flags & KY_DRIVER_PF_COLORKEY) != 0;
    a_Info->HasColorKey = keyed ? 1 : 0;
    a_Info->ColorKey = keyed ? ((texture->Format.Flags & KY_DRIVER_PF_PALETTE) ? 0x10000 : 1) : 0;
    return 1;
}
