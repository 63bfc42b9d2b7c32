// Feeds bytes to the object-file reader as a level script's file: every outcome must
// be a load or one of the runtime's own errors.
#include "WSSeedLinkTable.h"
#include "WSStream.h"
#include "WSUnit.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    try
    {
        CWSReader reader(std::span<const uint8_t>(a_Data, a_Size));
        CWSUnit unit(reader, CWSSeedLinkTable());
        std::string listing;
        unit.Dump(listing);
    }
    catch (const CWSRuntimeError&)
    {
    }
    catch (const CWSLinkErrorList&)
    {
    }
    return 0;
}
