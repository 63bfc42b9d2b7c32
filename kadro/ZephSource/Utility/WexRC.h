#pragma once
// CWexRC: the base of shared, reference-counted objects, held through CWexRCPointer.
// An object deletes itself when its last counted pointer lets go; objects are made
// with new.

#include "WexAssert.h"
#include "WexObject.h"

class CWexRC : public CWexObject
{
public:
    int GetUseCount() const { return m_UseCount; }

    // Drops one reference; the last one deletes the object.
    void Release();
    // Deletes the object once, whatever its use count. Forced only by owners that
    // have checked they hold the last reference.
    void Delete(bool a_Forced);

private:
    template <class T> friend class CWexRCPointer;

    int m_UseCount = 0;
    bool m_IsBeingDeleted = false;
};

template <class T> class CWexRCPointer
{
public:
    CWexRCPointer() = default;
    CWexRCPointer(T* a_Pointer) : m_Pointer(a_Pointer) { AddRef(); }
    CWexRCPointer(const CWexRCPointer& a_Other) : m_Pointer(a_Other.m_Pointer) { AddRef(); }
    ~CWexRCPointer()
    {
        ReleasePointee();
        m_Pointer = nullptr;
    }

    CWexRCPointer& operator=(const CWexRCPointer& a_Other)
    {
        if (m_Pointer == a_Other.m_Pointer)
            return *this;
        ReleasePointee();
        m_Pointer = a_Other.m_Pointer;
        AddRef();
        return *this;
    }

    bool operator==(const CWexRCPointer& a_Other) const { return m_Pointer == a_Other.m_Pointer; }

    // Adds a reference for the pointee.
    void AddRef()
    {
        if (m_Pointer)
            ++m_Pointer->m_UseCount;
    }

    T* operator->() const
    {
        WEXASSERT(m_Pointer);
        return m_Pointer;
    }
    T& operator*() const { return *operator->(); }
    T* Get() const { return m_Pointer; }

    bool IsNull() const { return m_Pointer == nullptr; }
    bool IsNotNull() const { return m_Pointer != nullptr; }

private:
    void ReleasePointee()
    {
        if (m_Pointer)
            m_Pointer->Release();
    }

    T* m_Pointer = nullptr;
};
