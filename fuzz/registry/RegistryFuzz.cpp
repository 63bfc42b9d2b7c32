// The current user's key-value store text: reading outside text never fails, and what
// is written from it reads back to the same keys and values (written again it is the
// same text).
#include "win32/RegistryText.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    const std::string_view input(reinterpret_cast<const char*>(a_Data), a_Size);
    const std::string written = win32::registry::StoreText(win32::registry::ParseStoreText(input));
    if (win32::registry::StoreText(win32::registry::ParseStoreText(written)) != written)
        std::abort();
    return 0;
}
