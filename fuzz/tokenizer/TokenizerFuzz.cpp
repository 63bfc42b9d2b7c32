// The command-text tokenizer on any text: every token moves the position on, and the
// text ends in an empty token or an error.
#include "WexSillyParser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    const std::string text(reinterpret_cast<const char*>(a_Data), a_Size);
    size_t pos = 0;
    std::string token;
    std::string error;
    for (size_t before = pos; WexParseNextToken(text, token, error, pos); before = pos)
    {
        if (token.empty())
            break;
        if (pos <= before || pos > text.size() || token.size() > pos - before)
            std::abort();
        WexTokenValue(token);
        WexStringToFloat(token, nullptr);
        WexIsIdentifier(token);
    }
    if (pos > text.size())
        std::abort();
    return 0;
}
