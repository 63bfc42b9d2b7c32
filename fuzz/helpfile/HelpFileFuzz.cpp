// Fuzz target for help topic files: a text is read into topics or refused; a file of
// the game folder with the same bytes reads the same. Every topic read is found by its
// number, has a title, and a text at most twice the file's size (lines ended by LF
// alone are joined with CR LF).
#include "FuzzGameFolder.h"
#include "FuzzScratchFolder.h"

#include "win32/HelpFile.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace
{
// A game folder of this process; the input is written as its help file.
const std::filesystem::path& HelpFilePath()
{
    static const FuzzScratchFolder folder("fuzz_helpfile");
    static const std::filesystem::path file = []
    {
        UseAsFuzzGameFolder(folder.Path());
        return folder.Path() / "Fuzz.hlp";
    }();
    return file;
}

void Check(const win32::help::HelpFile& a_File, size_t a_Size)
{
    for (const win32::help::Topic& topic : a_File.Topics)
    {
        if (a_File.Find(topic.Context) != &topic || topic.Title.empty() || topic.Text.size() > 2 * a_Size)
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    const std::string_view text(reinterpret_cast<const char*>(a_Data), a_Size);
    const auto parsed = win32::help::ParseHelpFile(text);
    if (parsed)
        Check(*parsed, a_Size);
    {
        std::ofstream file(HelpFilePath(), std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const auto read = win32::help::ReadHelpFile(".\\Fuzz.hlp");
    if (read.has_value() != parsed.has_value() || (read && read->Topics.size() != parsed->Topics.size()))
        std::abort();
    return 0;
}
