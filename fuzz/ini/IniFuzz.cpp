// The INI parser on any text: it records errors and never fails.
#include "WexIniFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    const std::string_view text(reinterpret_cast<const char*>(a_Data), a_Size);
    CWexIniFile file(".\\fuzz.ini");
    file.ParseContents(text);
    for (const auto& section : file.GetSections())
    {
        // The lookup must return this very object, so two sections may not share a name that finds
        // only the first.
        if (file.FindSection(section->GetName()) != section.get())
            std::abort();
        // Here being found is enough: a repeated key may resolve to another setting of the
        // section.
        for (const auto& setting : section->GetSettings())
            if (!section->FindSetting(setting->GetName()))
                std::abort();
    }
    return 0;
}
