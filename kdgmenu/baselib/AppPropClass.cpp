/*
 * Creates property objects through the function pointer given to the TAppPropClass.
 */
#include "AppPropClass.h"

#include "AppObj.h"

std::unique_ptr<TAppProp> TAppPropClass::Create(TAppObj* a_Owner, const TAppPropDesc* a_PropDesc) const
{
    return m_Create(a_Owner, a_PropDesc);
}
