#pragma once
// CZephObject: the framework's root of level objects. It hands out its one counted weak
// reference on request and clears it when it dies.

#include "WexObject.h"
#include "WexRC.h"
#include "ZephObjectReference.h"

class CZephObject : public CWexObject
{
public:
    CZephObject() = default;
    CZephObject(const CZephObject&) = delete;
    CZephObject& operator=(const CZephObject&) = delete;
    // From here on every holder of the reference sees a dead object.
    ~CZephObject() override;

    // Made on the first request; every holder shares it.
    CWexRCPointer<CZephObjectReference> GetReference();

private:
    CWexRCPointer<CZephObjectReference> m_Reference;
};
