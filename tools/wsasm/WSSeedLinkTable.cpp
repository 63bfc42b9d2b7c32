/*
 * Supplies one shared table of stub callbacks, built on the first call: functions and methods
 * return a default value, reads return zero and writes are dropped.
 */
#include "WSSeedLinkTable.h"

#include "Wex-Script"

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

// The zero is a double here, while MemberGetter answers with an int.
CWSVnt ElementGetter(int32_t, const char*, const CWSIndices&)
{
    return CWSVnt(0.0);
}

void ElementSetter(int32_t, const char*, const CWSIndices&, CWSVnt&)
{
}
} // namespace

const CWSLinkTable& CWSSeedLinkTable()
{
    // A static local is initialised once, so the returned reference stays valid for later callers.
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
