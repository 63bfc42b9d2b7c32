/*
 * Walks a CWexList with an index that may rest one past the last element. First or End sets the
 * start, Next or Prev moves, and IsValid tells whether Current may be used. After RemoveCurrent
 * the caller must not call Next, or the element moved into the gap is skipped.
 */
#pragma once
// Iteration over a CWexList by index: an interface and its implementation.

#include "WexAssert.h"
#include "WexList.h"

template <class T> class CWexIteratorInterface
{
public:
    virtual ~CWexIteratorInterface() = default;

    virtual void First() = 0;
    virtual void End() = 0;
    virtual void Next() = 0;
    virtual void Prev() = 0;
    virtual bool IsFirst() const = 0;
    virtual bool IsEnd() const = 0;
    virtual bool IsValid() const = 0;
    virtual void RemoveCurrent() = 0;
    virtual T& Current() = 0;
};

template <class T> class CWexVectorIterator : public CWexIteratorInterface<T>
{
public:
    explicit CWexVectorIterator(CWexList<T>& a_List) : m_List(a_List) {}

    void First() override { m_Index = 0; }
    void End() override { m_Index = m_List.Count(); }
    void Next() override
    {
        WEXASSERT(IsValid());
        ++m_Index;
    }
    void Prev() override
    {
        WEXASSERT(!IsFirst());
        --m_Index;
    }
    bool IsFirst() const override { return m_List.Count() > 0 && m_Index == 0; }
    // False for an empty list, so a forward loop has to stop on IsValid, which is false there at
    // index 0.
    bool IsEnd() const override { return m_List.Count() > 0 && m_Index == m_List.Count(); }
    bool IsValid() const override { return m_Index < m_List.Count(); }
    // The index stays; it now holds the former last element.
    void RemoveCurrent() override { m_List.RemoveAt(m_Index); }
    T& Current() override
    {
        WEXASSERT(IsValid());
        return m_List[m_Index];
    }

private:
    // The list is referenced, not copied, and has to outlive the iterator.
    CWexList<T>& m_List;
    int m_Index = 0;
};
