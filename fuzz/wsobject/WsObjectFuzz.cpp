// Feeds bytes to the object-file reader as a level script's file: every outcome must
// be a load or one of the runtime's own errors.
#include "WSStream.h"
#include "WSUnit.h"

#include <cstddef>
#include <cstdint>

namespace
{
CWSVnt Nothing(const CWSArgs&)
{
    return CWSVnt();
}

CWSVnt NothingFor(int32_t, const CWSArgs&)
{
    return CWSVnt();
}

CWSVnt MemberGetter(int32_t, const char*)
{
    return CWSVnt(int32_t(0));
}

void MemberSetter(int32_t, const char*, CWSVnt&)
{
}

CWSVnt ElementGetter(int32_t, const char*, const CWSIndices&)
{
    return CWSVnt(0.0);
}

void ElementSetter(int32_t, const char*, const CWSIndices&, CWSVnt&)
{
}

// The names that the seed corpus links against.
const CWSLinkTable& Table()
{
    static const CWSLinkTable table = []
    {
        CWSLinkTable made;
        made.AddFunction("Print", Nothing);
        made.AddMethod("Door", "Lock", NothingFor);
        made.AddObject("Door1", 1);
        made.AddMember("Door", "Open", MemberGetter, MemberSetter, false);
        made.AddMemberArray("Door", "Heat", ElementGetter, ElementSetter, true);
        made.AddObject("Door2", 2);
        return made;
    }();
    return table;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    try
    {
        CWSReader reader(std::span<const uint8_t>(a_Data, a_Size));
        CWSUnit unit(reader, Table());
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
