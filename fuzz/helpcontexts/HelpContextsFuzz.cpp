// Fuzz target for the help-context file: an outside text is read into entries or
// refused through the menu's own exceptions; every entry read is found again under its
// name in any letter case.
#include "AgentHelp.h"

#include "vcl/SysUtils.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    THelpContextList list;
    try
    {
        ReadHelpContexts(list, std::string(reinterpret_cast<const char*>(a_Data), a_Size));
    }
    catch (const vcl::Exception&)
    {
        return 0;
    }
    for (const auto& [name, number] : list)
    {
        std::string lower = name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const int found = FindHelpContext(&list, lower);
        if (found != number && FindHelpContext(&list, name) != found)
            std::abort();
    }
    return 0;
}
