#include "ZephWSObject.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephSubLevel.h"

#include <unordered_map>

namespace
{
// The living script objects by handle. Handles are not used twice in a run, so that a
// script value that outlived its object finds nothing instead of another object.
std::unordered_map<int32_t, CZephWSObject*>& MODULE_Objects()
{
    static std::unordered_map<int32_t, CZephWSObject*> objects;
    return objects;
}

int32_t MODULE_LastHandle = 0;

int32_t MODULE_NewHandle()
{
    do
        MODULE_LastHandle = MODULE_LastHandle == INT32_MAX ? 1 : MODULE_LastHandle + 1;
    while (MODULE_Objects().contains(MODULE_LastHandle));
    return MODULE_LastHandle;
}
} // namespace

CZephWSObject::CZephWSObject(CZephSubLevel* a_SubLevel) : m_SubLevel(a_SubLevel), m_Handle(MODULE_NewHandle())
{
    MODULE_Objects().emplace(m_Handle, this);
}

CZephWSObject::~CZephWSObject()
{
    MODULE_Objects().erase(m_Handle);
}

CWSVnt CZephWSObject::CallMethod(int32_t a_Object, const CWSArgs& a_Arguments, const char* a_ClassName,
                                 const char* a_MethodName)
{
    CZephWSObject* wsObj = FindByHandle(a_Object);
    WEXASSERT(wsObj != 0);
    return wsObj->DoCall(a_Arguments, a_ClassName, a_MethodName);
}

std::string CZephWSObject::GetDescription() const
{
    return WexFormat("%s", WexGetClassName(*this).c_str());
}

CZephWSObject* CZephWSObject::FindByHandle(int32_t a_Handle)
{
    const auto found = MODULE_Objects().find(a_Handle);
    return found == MODULE_Objects().end() ? nullptr : found->second;
}

CWexRCPointer<CZephSubLevel> CZephWSObject::GetSubLevel() const
{
    return m_SubLevel;
}
