// Fuzz target for the menu's exception log: an old log of any bytes gets the logger's
// start, a new entry and its end; a log past its size limit is cut to its last part
// before a write. The log then holds the new entry, and is no larger than the old log
// or the part kept, plus what was written.
#include "ExceptionLogger.h"
#include "FuzzGameFolder.h"
#include "FuzzScratchFolder.h"

#include "Finalize.h"
#include "vcl/CommandLine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
constexpr const char* ENTRY = "the fuzz entry";

const std::filesystem::path& LogPath()
{
    static const FuzzScratchFolder folder("fuzz_exceptionlog");
    static const std::filesystem::path file = []
    {
        UseAsFuzzGameFolder(folder.Path());
        vcl::SetCommandLine({"kdgmenu"});
        return folder.Path() / "kdgmenu.log";
    }();
    return file;
}

std::string ReadLog()
{
    std::ifstream file(LogPath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    if (a_Size > 1 << 17)
        return 0;
    const std::string old(reinterpret_cast<const char*>(a_Data), a_Size);
    {
        std::ofstream file(LogPath(), std::ios::binary | std::ios::trunc);
        file.write(old.data(), static_cast<std::streamsize>(old.size()));
    }
    InstallExceptionLogger();
    TWexExceptionLogger::WriteLog("TFuzz", ".Input", ENTRY);
    TFinalizationList::Finalize();
    const std::string log = ReadLog();
    const std::string entry = std::string(ENTRY) + "\r\n\r\n";
    const size_t entryAt = log.rfind(entry);
    if (entryAt == std::string::npos)
        std::abort();
    // The log may be cut before any of the run's writes; it never grows past the part
    // kept and what was written, and a log too short to be cut stays in front.
    const size_t limit = std::max(old.size(), static_cast<size_t>(LOG_TRIM_KEEP)) + 1024;
    if (log.size() > limit ||
        (old.size() <= static_cast<size_t>(LOG_TRIM_KEEP) && log.compare(0, old.size(), old) != 0))
        std::abort();
    return 0;
}
