/*
 * Resets the driver's state around a test, since host, board and modules keep it in globals that
 * outlive a fixture. The constructor only fetches the table; a test then calls UseBoard if it
 * wants another board, Start to open a display, and Create and Fill for textures. Pixels come back
 * through ReadBuffer, and failures are checked with ExpectError, which reads the last error in the
 * table.
 */
#pragma once
// Fixture of the driver's tests: a fresh headless host, emulated board and game
// folder per test, the driver's table from its hook, and small helpers.

#include "Engine/kyDriver.h"
#include "Engine/kyPixelFormat.h"
#include "GCacheLog.h"
#include "GDriver.h"
#include "glide/Glide.h"
#include "GMain.h"
#include "GRender.h"
#include "host/HeadlessHost.h"
#include "TempGameFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace fxraster_test
{
constexpr kyDriver_PixelFormat kTexture565 = {KY_PIXELFORMAT_16BIT_565_RGB, KY_DRIVER_PF_3DTEXTURE};
constexpr kyDriver_PixelFormat kDecal565 = {KY_PIXELFORMAT_16BIT_565_RGB,
                                            KY_DRIVER_PF_2DTEXTURE | KY_DRIVER_PF_COLORKEY};
constexpr kyDriver_PixelFormat kLightmap565 = {KY_PIXELFORMAT_16BIT_565_RGB, KY_DRIVER_PF_LIGHTMAP};
constexpr kyDriver_PixelFormat kPalette = {KY_PIXELFORMAT_32BIT_XRGB, KY_DRIVER_PF_PALETTE};

inline uint16_t Rgb565(int a_Red, int a_Green, int a_Blue)
{
    // Cuts the low bits as the driver's own light conversion does, so tests can compare pixels
    // exactly: 255, 128, 0 gives 0xFC00.
    return static_cast<uint16_t>(((a_Red >> 3) << 11) | ((a_Green >> 2) << 5) | (a_Blue >> 3));
}

class FxrasterTest : public testing_support::GameFolderTest
{
protected:
    FxrasterTest()
    {
        m_Host = &host::UseFreshHeadlessHost();
        glide::ResetForTests();
        GMain_ResetForTests();
        GRender_ResetForTests();
        GCacheLog_ResetForTests();
        DriverHook(&m_Table);
    }

    ~FxrasterTest() override
    {
        // Also runs after tests that never started the driver or shut it down themselves.
        m_Table->Shutdown();
        glide::ResetForTests();
    }

    static void UseBoard(int a_FrameBufferMegabytes, int a_TextureUnits, int a_TextureUnitMegabytes = 4,
                         GrSstType a_Type = GR_SSTTYPE_VOODOO)
    {
        // Replaces the whole board, so values not passed return to their defaults.
        glide::EmulatedBoard board;
        board.m_Type = a_Type;
        board.m_FrameBufferMegabytes = a_FrameBufferMegabytes;
        board.m_TextureUnits = a_TextureUnits;
        board.m_TextureUnitMegabytes = a_TextureUnitMegabytes;
        glide::SetEmulatedBoard(board);
    }

    bool Start(int a_ModeId = 1, HWND a_Window = nullptr)
    {
        // Zeroed first, so the fields a test does not set are 0.
        kyDriverInit init = {};
        init.ModeId = a_ModeId;
        init.hWnd = a_Window;
        return m_Table->Init(&init);
    }

    kyDriver_THandle Create(int a_Width, int a_Height, int a_Mips, const kyDriver_PixelFormat& a_Format)
    {
        return m_Table->THandle_Create(a_Width, a_Height, a_Mips, &a_Format);
    }

    // Fills mip 0 of a 16-bit texture with one pixel value.
    void Fill(kyDriver_THandle a_Texture, uint16_t a_Pixel)
    {
        kyDriver_THandleInfo info = {};
        ASSERT_TRUE(m_Table->THandle_GetInfo(a_Texture, 0, &info));
        void* data = nullptr;
        ASSERT_TRUE(m_Table->THandle_Lock(a_Texture, 0, &data));
        auto* pixels = static_cast<uint16_t*>(data);
        // Stride counts texels here, not bytes, so padding at the end of a row is filled too.
        for (int i = 0; i < info.Stride * info.Height; ++i)
        {
            pixels[i] = a_Pixel;
        }
        ASSERT_TRUE(m_Table->THandle_UnLock(a_Texture, 0));
    }

    static std::vector<uint16_t> ReadBuffer(GrBuffer_t a_Buffer, int a_Width, int a_Height)
    {
        std::vector<uint16_t> pixels(static_cast<size_t>(a_Width) * a_Height);
        // The stride is given in bytes and leaves no gap between rows, so pixel x, y is at y *
        // a_Width + x.
        EXPECT_TRUE(grLfbReadRegion(a_Buffer, 0, 0, a_Width, a_Height, a_Width * 2, pixels.data()));
        return pixels;
    }

    void ExpectError(int a_Code, const char* a_Text) const
    {
        EXPECT_EQ(m_Table->LastError, a_Code);
        EXPECT_STREQ(m_Table->LastErrorStr, a_Text);
    }

    host::HeadlessHost* m_Host = nullptr;
    kyDriverTable* m_Table = nullptr;
};

// A screen-space vertex with white colour.
inline kyTLVertex Vertex(float a_X, float a_Y, float a_Z = 1.0f, float a_U = 0.0f, float a_V = 0.0f,
                         float a_Alpha = 255.0f)
{
    // Z is 1 unless given, which GVertex_Convert turns into a depth of 65535.
    return {a_X, a_Y, a_Z, a_U, a_V, 255.0f, 255.0f, 255.0f, a_Alpha};
}
} // namespace fxraster_test
