/*
 * Spreads one script call over all game objects that share a group name, or picks one of them.
 * DoCall walks the sub level's objects, lets IsMember decide on each, and either sends the command
 * at once or collects the members for PickOne. Since membership is worked out anew in each call,
 * an object whose group name changes joins or leaves without any bookkeeping here.
 */
#include "ZephWSGroupObject.h"

#include "WexCompare.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephDebugSwitches.h"
#include "ZephGO.h"
#include "ZephSubLevel.h"
#include "ZephWSGameObject.h"

#include "crt/Rand.h"

namespace
{
const char* const MODULE_GET_ONE = "GetOne";
} // namespace

CZephWSGroupObject::CZephWSGroupObject(CZephSubLevel* a_SubLevel, const std::string& a_GroupName)
    : CZephWSObject(a_SubLevel), m_GroupName(a_GroupName)
{
}

CZephWSGroupObject* CZephWSGroupObject::Create(CZephSubLevel* a_SubLevel, const std::string& a_GroupName)
{
    WEXASSERT(a_GroupName.length()!=0);
    return new CZephWSGroupObject(a_SubLevel, a_GroupName);
}

// The object's group name is converted before the comparison because m_GroupName is expected to be
// a converted name already. Objects without a group are turned away first, so the conversion does
// not see an empty name.
bool CZephWSGroupObject::IsMember(const CZephGO& a_GO, bool a_ExactCase) const
{
    if (a_GO.GetGroupName().empty())
        return false;
    const std::string groupName = CZephGO::ConvertToWexName(a_GO.GetGroupName());
    return a_ExactCase ? groupName == m_GroupName : WexCompareNoCase(groupName, m_GroupName) == CR_EQUAL;
}

CWSVnt CZephWSGroupObject::DoCall(const CWSArgs& a_Arguments, const std::string& a_ClassName,
                                  const std::string& a_MethodName)
{
    const bool traced = GET_GLOBAL_SETTING_DebugScript().GetInt() != 0;
    const CWexRCPointer<CZephSubLevel> subLevel = GetSubLevel();
    // Compared with regard to case, so a method written "getone" is not the picker but goes to the
    // members as an ordinary command.
    const bool getOne = a_MethodName == MODULE_GET_ONE;
    // The pointers are followed only for "GetOne", where no command has run in between. After
    // commands, only whether the list is empty matters, as a command may have removed an object.
    std::vector<CZephGO*> members;
    // A command may change the list: the next node is taken after the call returned.
    CZephGOIterator objects = subLevel->GetGameObjectIterator();
    for (CZephGO* object = objects.First(); object; object = objects.Next())
    {
        // "GetOne" picks among the members whose group name has the group's own case.
        if (!IsMember(*object, getOne))
            continue;
        members.push_back(object);
        if (getOne)
            continue;
        if (traced)
            WexTrace("Script call %s::%s( %s ) to group %s, member game-object %s (class %s)",
                     a_ClassName.c_str(), a_MethodName.c_str(), ZephWSArgumentsToString(a_Arguments).c_str(),
                     m_GroupName.c_str(), object->GetWexName().c_str(), WexGetClassName(*object).c_str());
        object->OnCommand(a_MethodName, nullptr, a_Arguments);
    }
    // Without members "GetOne" falls through to the failure trace and the empty value, so PickOne
    // can rely on at least one entry and does not divide by zero.
    if (getOne && !members.empty())
        return PickOne(members);
    if (members.empty() && traced)
        WexTrace("Script call %s::%s( %s ) FAILS on group %s: no members (anymore)", a_ClassName.c_str(),
                 a_MethodName.c_str(), ZephWSArgumentsToString(a_Arguments).c_str(), m_GroupName.c_str());
    return CWSVnt();
}

CWSVnt CZephWSGroupObject::PickOne(const std::vector<CZephGO*>& a_Members) const
{
    // One member takes no random number.
    const size_t index = a_Members.size() == 1 ? 0 : static_cast<size_t>(crt::rand()) % a_Members.size();
    // A member without a WexName gets no script object when it is declared, yet it can still be
    // picked; the script then receives the nil object, handle 0.
    const CZephWSGameObject* picked = a_Members[index]->GetWSGameObject();
    return CWSVnt::Object(picked ? picked->GetHandle() : 0);
}

std::string CZephWSGroupObject::GetDescription() const
{
    return WexFormat("%s '%s'", WexGetClassName(*this).c_str(), m_GroupName.c_str());
}
