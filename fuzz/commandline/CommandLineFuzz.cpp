// Fuzz target for the game program's command line: any text sets options or logs its
// errors; the gamma it takes is always a finite number, and a world file it names is
// one word of the line.
#include "FuzzGameFolder.h"
#include "FuzzScratchFolder.h"

#include "WexLog.h"
#include "ZephCommandLine.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
// The logs go to a game folder of this process.
void UseScratchFolder()
{
    static const FuzzScratchFolder folder("fuzz_commandline");
    static const bool used = []
    {
        UseAsFuzzGameFolder(folder.Path());
        return true;
    }();
    (void)used;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    if (a_Size > 4096)
        return 0;
    UseScratchFolder();
    // Each input's first log line empties the logs again.
    WexResetLogsForTests();
    const std::string text(reinterpret_cast<const char*>(a_Data), a_Size);
    SZephCommandLine options;
    ZephParseCommandLine(text, options);
    if (!std::isfinite(options.Gamma) || options.WorldFileName.find(' ') != std::string::npos)
        std::abort();
    return 0;
}
