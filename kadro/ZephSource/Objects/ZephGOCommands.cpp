// The named commands that every game object knows.

#include "ZephGO.h"

#include "WexCompare.h"

#include <array>

namespace
{
struct SZephBaseCommand
{
    const char* m_Name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; the
    // object and the sender come in as arguments, and only destroy uses the sender.
    void (*m_Action)(CZephGO& a_Object, CZephGO* a_Sender);
};

// Matched in this order, without regard to letter case.
const std::array<SZephBaseCommand, 5> MODULE_BaseCommands{{
    {"enable", [](CZephGO& a_Object, CZephGO*) { a_Object.SetEnabled(true); }},
    {"disable", [](CZephGO& a_Object, CZephGO*) { a_Object.SetEnabled(false); }},
    {"destroy", [](CZephGO& a_Object, CZephGO* a_Sender) { a_Object.OnDestroy(a_Sender, nullptr); }},
    {"Hide", [](CZephGO& a_Object, CZephGO*) { a_Object.Hide(true); }},
    {"Show", [](CZephGO& a_Object, CZephGO*) { a_Object.Show(); }},
}};
} // namespace

bool CZephGO::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& /*a_Arguments*/)
{
    for (const SZephBaseCommand& command : MODULE_BaseCommands)
    {
        if (WexCompareNoCase(a_Command, command.m_Name) == CR_EQUAL)
        {
            command.m_Action(*this, a_Sender);
            return true;
        }
    }
    // An unknown name is no error here: the false goes back through OnCommand, which traces it
    // when tracing is on and returns it to its caller.
    return false;
}
