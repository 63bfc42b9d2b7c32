/*
 * Makes the weak reference only on demand, so an object never asked for one has none to clear.
 */
#include "ZephObject.h"

CZephObject::~CZephObject()
{
    if (m_Reference.IsNotNull())
        m_Reference->ClearObject();
}

CWexRCPointer<CZephObjectReference> CZephObject::GetReference()
{
    if (m_Reference.IsNull())
        m_Reference = CWexRCPointer<CZephObjectReference>(new CZephObjectReference(this));
    return m_Reference;
}
