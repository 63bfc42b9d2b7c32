/*
 * Answers ancestry questions by following parent links and makes objects through the stored
 * function; classes are compared by address, so each needs a single reference object.
 */
#include "AppObjClass.h"
#include "AppObj.h"
#include "vcl/SysUtils.h"

bool TAppObjClass::InheritsFrom(const TAppObjClass* a_Class) const
{
    for (const TAppObjClass* c = this; c != nullptr; c = c->m_Parent)
    {
        if (c == a_Class)
        {
            return true;
        }
    }
    return false;
}

const TAppObjClass* GetBaseAppObjClass(const TAppObjClass* a_Class)
{
    const TAppObjClass* base = a_Class;
    // With A directly below the root and B below A, B gives A.
    while (base->ClassParent() != nullptr && base->ClassParent()->ClassParent() != nullptr)
    {
        base = base->ClassParent();
    }
    return base;
}

std::unique_ptr<TAppObj> TAppObjClass::Create() const
{
    VCL_ASSERT(m_Create != nullptr, ClassName() + ".Create: abstract class");
    return m_Create();
}
