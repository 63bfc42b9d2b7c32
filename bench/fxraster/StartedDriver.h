/*
 * Construction points the process-wide game folder, host and Glide board at fresh state, then
 * hooks the driver table and opens a scene that benchmarks draw and bind in. Destruction shuts the
 * driver down before it resets that state and deletes the folder. Since this state and the folder
 * path are shared, only one instance may live at a time.
 */
#pragma once
// A started driver on the emulated board in a scratch game folder, for the driver's
// benchmarks; torn down with the benchmark.

#include "Engine/kyPixelFormat.h"
#include "GDriver.h"
#include "glide/Glide.h"
#include "GTexMemory.h"
#include "GTHandle.h"
#include "host/HeadlessHost.h"
#include "win32/GameFolder.h"

#include <filesystem>
#include <vector>

namespace fxraster_bench
{
constexpr kyDriver_PixelFormat kTexture565 = {KY_PIXELFORMAT_16BIT_565_RGB, KY_DRIVER_PF_3DTEXTURE};

class StartedDriver
{
public:
    explicit StartedDriver(int a_TextureUnitMegabytes = 4)
    {
        m_Folder = std::filesystem::temp_directory_path() / "kadro-bench-fxraster";
        std::filesystem::create_directories(m_Folder);
        win32::SetGameFolder(m_Folder);
        host::UseFreshHeadlessHost();
        glide::ResetForTests();
        // The board's memory size is set before the driver's Init runs.
        glide::EmulatedBoard board;
        board.m_TextureUnitMegabytes = a_TextureUnitMegabytes;
        glide::SetEmulatedBoard(board);
        DriverHook(&m_Table);
        kyDriverInit init = {};
        init.ModeId = 1;
        // BeginScene runs only if Init succeeded; a failure of either shows only through
        // IsStarted, which callers check before measuring.
        m_Started = m_Table->Init(&init) && m_Table->BeginScene(true, true, nullptr);
    }

    ~StartedDriver()
    {
        m_Table->Shutdown();
        glide::ResetForTests();
        win32::ResetGameFolder();
        std::filesystem::remove_all(m_Folder);
    }

    // A copy would shut down the same driver and delete the same folder twice.
    StartedDriver(const StartedDriver&) = delete;
    StartedDriver& operator=(const StartedDriver&) = delete;

    bool IsStarted() const { return m_Started; }
    kyDriverTable& Table() { return *m_Table; }

    std::vector<GTHandle*> CreateTextures(int a_Count, int a_Size)
    {
        // The result holds a_Count entries in creation order, so a caller that takes element 0
        // must ask for at least one.
        std::vector<GTHandle*> textures;
        for (int i = 0; i < a_Count; ++i)
        {
            textures.push_back(GTHandle_FromDriver(m_Table->THandle_Create(a_Size, a_Size, 1, &kTexture565)));
        }
        GTHandle_CheckTextures();
        return textures;
    }

private:
    std::filesystem::path m_Folder;
    kyDriverTable* m_Table = nullptr;
    bool m_Started = false;
};
} // namespace fxraster_bench
