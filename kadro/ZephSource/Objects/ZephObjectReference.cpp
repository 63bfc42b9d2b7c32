/*
 * Resolves a weak reference by dynamic_cast, which gives null both for a cleared reference and for
 * an object of another kind.
 */
#include "ZephObjectReference.h"

#include "ZephActor.h"

CZephObjectReference::CZephObjectReference(CZephObject* a_Object) : m_Object(a_Object)
{
    WEXASSERT(m_Object != 0);
}

CZephGO* CZephObjectReference::GetGO(CWexRCPointer<CZephObjectReference> a_Reference)
{
    return dynamic_cast<CZephGO*>(a_Reference->GetObject());
}

CZephActor* CZephObjectReference::GetActor(CWexRCPointer<CZephObjectReference> a_Reference)
{
    return dynamic_cast<CZephActor*>(a_Reference->GetObject());
}
