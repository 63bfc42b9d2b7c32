#include "ZephObjectReference.h"

#include "ZephGO.h"

CZephObjectReference::CZephObjectReference(CZephObject* a_Object) : m_Object(a_Object)
{
    WEXASSERT(m_Object != 0);
}

CZephGO* CZephObjectReference::GetGO(CWexRCPointer<CZephObjectReference> a_Reference)
{
    return dynamic_cast<CZephGO*>(a_Reference->GetObject());
}
