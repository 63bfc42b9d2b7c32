// DataCreate and DataDestroy of the menu's data module over a folder holding every
// shared picture and four 32-bit state pictures per button definition.
#include "CoolBug.h"
#include "Data.h"
#include "Finalize.h"

#include "TempGameFolder.h"
#include "host/HeadlessHost.h"
#include "vcl/CommandLine.h"
#include "vcl/Forms.h"

#include <benchmark/benchmark.h>

#include <set>
#include <string>

namespace
{
// Builds the picture in memory and returns the bytes of a complete file, so that the caller can
// write the same bytes under several names.
std::string TargaBytes(int a_Width, int a_Height)
{
    TTarga targa;
    targa.SetSize(a_Width, a_Height, 32);
    // Runs over bytes, not pixels, so all four channels get a pattern. The sum wraps at 256: x =
    // 100 and y = 10 give 310, stored as 54.
    for (int y = 0; y < a_Height; ++y)
        for (int x = 0; x < targa.WidthBytes(); ++x)
            targa.ScanLine(y)[x] = static_cast<uint8_t>(x * 3 + y);
    vcl::TMemoryStream stream;
    targa.SaveToStream(stream);
    return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// The settings and pictures the module reads; the shared pictures are 256 x 128.
void WriteMenuFolder(const testing_support::TempGameFolder& a_Folder)
{
    a_Folder.WriteFile("settings/menu.ini", "[GENERAL]\r\nCURRENTPLAYER=0\r\n[FORMAT]\r\nTIME=hh:mm\r\n"
                                            "[HIGHSCORES]\r\n0=100\r\nname0=a\r\n");
    a_Folder.WriteFile("Settings/static.ini", "[DEFAULTSETTINGS]\r\nUP=38\r\n");
    for (const char* name : {"zwart", "MessBgnd", "EditBgnd", "oHeader", "06010000", "06150000", "00120000",
                             "0x120000", "06020000", "06030000", "06160000", "06170000", "06180000"})
        a_Folder.WriteFile(std::string("MenuGfx/") + name + ".tga", TargaBytes(256, 128));
    // Owner of the button definitions, which the loop below reads for their sizes; it has to
    // outlive that loop.
    vcl::TComponent owner(nullptr);
    std::set<std::string> written;
    for (const TButtonDefEntry& entry : CreateButtonDefinitions(&owner))
        if (written.insert(entry.BaseName).second)
            for (const char* state : {"0000", "0001", "0002", "0003"})
                a_Folder.WriteFile(std::string("MenuGfx/") + entry.BaseName + state + ".tga",
                                   TargaBytes(entry.Definition->Width(), entry.Definition->Height()));
}

void BM_DataCreate(benchmark::State& a_State)
{
    host::UseFreshHeadlessHost();
    vcl::SetCommandLine({"kdgmenu", "/FIRSTTIME"});
    const testing_support::TempGameFolder folder;
    WriteMenuFolder(folder);
    SetDebugFileName(".\\MenuTrac.log");
    for (auto _ : a_State)
    {
        auto* data = new TData(nullptr, nullptr);
        // Has to be called by hand, since C++ runs nothing after a constructor by itself.
        data->AfterConstruction();
        // Noted before the module is freed, because it can't be asked afterwards. The freeing is
        // part of the measured time.
        const bool created = data->BitmapManager() != nullptr;
        vcl::FreeComponent(data);
        if (!created)
        {
            a_State.SkipWithError("DataCreate failed");
            // SkipWithError only marks the run as failed and does not leave the loop; the break
            // does, and the clearing up below still takes place.
            break;
        }
    }
    FinalizeDebug();
    TFinalizationList::Finalize();
    vcl::ResetForms();
    host::ResetHost();
}
BENCHMARK(BM_DataCreate)->Unit(benchmark::kMillisecond);
} // namespace
