#pragma once
// CZephObjectReference: the counted weak handle of a framework object. Holders that
// must remember an object beyond the current call keep a counted pointer to its
// reference and ask it for the object each time; the dying object clears it, so they
// see null instead of a dangling pointer. An object has at most one reference, shared
// by every holder and outliving the object while any holder keeps it.

#include "WexRC.h"

class CZephActor;
class CZephGO;
class CZephObject;

class CZephObjectReference : public CWexRC
{
public:
    explicit CZephObjectReference(CZephObject* a_Object);

    // Null once the object has died.
    CZephObject* GetObject() const { return m_Object; }
    // Only the dying object calls it.
    void ClearObject() { m_Object = nullptr; }

    // The referenced object as a game object; null when it is gone or of another kind.
    // A null reference fails "m_Pointer".
    static CZephGO* GetGO(CWexRCPointer<CZephObjectReference> a_Reference);
    // The same as an actor; null also for a game object that is no actor.
    static CZephActor* GetActor(CWexRCPointer<CZephObjectReference> a_Reference);

private:
    CZephObject* m_Object;
};
