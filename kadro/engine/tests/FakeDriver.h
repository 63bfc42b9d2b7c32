#pragma once
// A recording rendering driver for tests of the engine side: its table hands out
// textures kept in memory, reports a configurable list of pixel-format records (by
// default the eight of the Glide driver) and records every texture call as a line
// ("Create 64x32x4 5 0x40002 #1", "Lock #1 0", "UnLock #1 0", "SetPalette #1 #2",
// "Destroy #1"). One fake driver is current at a time.

#include "Engine/kyDriver.h"

#include <memory>
#include <string>
#include <vector>

class FakeDriver
{
public:
    struct Texture
    {
        int Id;
        int Width;
        int Height;
        int Mips;
        kyDriver_PixelFormat Format;
        std::vector<std::vector<uint8_t>> Levels;
        kyDriver_THandle Palette = nullptr;
        kyDriver_THandle Alpha = nullptr;
    };

    FakeDriver();
    ~FakeDriver();
    FakeDriver(const FakeDriver&) = delete;
    FakeDriver& operator=(const FakeDriver&) = delete;

    // The records of the Glide driver, in its order.
    static std::vector<kyDriver_PixelFormat> GlideFormats();

    kyDriverTable* Table() { return &m_Table; }
    std::vector<kyDriver_PixelFormat>& Formats() { return m_Formats; }

    // The texture behind a handle (null for an unknown one) and the live textures.
    Texture* Find(kyDriver_THandle a_Handle);
    int LiveTextures() const;
    // Recorded calls, and how many of them start with a_Prefix.
    const std::vector<std::string>& Calls() const { return m_Calls; }
    int Count(const std::string& a_Prefix) const;
    void ClearCalls() { m_Calls.clear(); }

private:
    static FakeDriver* Current();
    static kyDriver_Bool EnumPixelFormats(kyDriver_EnumPixelFormatsCallback a_Callback, void* a_Context);
    static kyDriver_THandle Create(int32_t a_Width, int32_t a_Height, int32_t a_Mips,
                                   const kyDriver_PixelFormat* a_Format);
    static kyDriver_Bool Destroy(kyDriver_THandle a_Handle);
    static kyDriver_Bool Lock(kyDriver_THandle a_Handle, int32_t a_Mip, void** a_Data);
    static kyDriver_Bool UnLock(kyDriver_THandle a_Handle, int32_t a_Mip);
    // The palette and alpha links of a texture: set (recorded as a_Call) and read.
    static kyDriver_Bool SetLink(const char* a_Call, kyDriver_THandle a_Handle, kyDriver_THandle a_Linked,
                                 kyDriver_THandle Texture::*a_Slot);
    static kyDriver_THandle GetLink(kyDriver_THandle a_Handle, kyDriver_THandle Texture::*a_Slot);
    static kyDriver_Bool SetPalette(kyDriver_THandle a_Handle, kyDriver_THandle a_Palette);
    static kyDriver_THandle GetPalette(kyDriver_THandle a_Handle);
    static kyDriver_Bool SetAlpha(kyDriver_THandle a_Handle, kyDriver_THandle a_Alpha);
    static kyDriver_THandle GetAlpha(kyDriver_THandle a_Handle);
    static kyDriver_Bool GetInfo(kyDriver_THandle a_Handle, int32_t a_Mip, kyDriver_THandleInfo* a_Info);

    void Record(const std::string& a_Call) { m_Calls.push_back(a_Call); }

    kyDriverTable m_Table{};
    std::vector<kyDriver_PixelFormat> m_Formats;
    std::vector<std::unique_ptr<Texture>> m_Textures;
    std::vector<std::string> m_Calls;
    int m_NextId = 1;
};
