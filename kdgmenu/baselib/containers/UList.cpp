/*
 * Wraps a pointer list and adds ownership: Delete, Remove and Clear free the objects of an owning
 * list, while Extract and ExtractItem leave them to the caller. Put does not free the object it
 * replaces, so in an owning list the caller must take care of the old one.
 */
#include "UList.h"

TObjectList::TObjectList(TOwnership a_Ownership) : m_Ownership(a_Ownership)
{
}

TObjectList::~TObjectList()
{
    Clear();
}

vcl::TObject* TObjectList::Get(int a_Index) const
{
    return static_cast<vcl::TObject*>(m_Items.Get(a_Index));
}

void TObjectList::Put(int a_Index, vcl::TObject* a_Object)
{
    m_Items.Put(a_Index, a_Object);
}

vcl::TObject* TObjectList::Last() const
{
    return static_cast<vcl::TObject*>(m_Items.Last());
}

int TObjectList::IndexOf(const vcl::TObject* a_Object) const
{
    return m_Items.IndexOf(a_Object);
}

int TObjectList::Add(vcl::TObject* a_Object)
{
    return m_Items.Add(a_Object);
}

void TObjectList::Insert(int a_Index, vcl::TObject* a_Object)
{
    m_Items.Insert(a_Index, a_Object);
}

void TObjectList::Exchange(int a_First, int a_Second)
{
    m_Items.Exchange(a_First, a_Second);
}

void TObjectList::Delete(int a_Index)
{
    if (m_Ownership == TOwnership::Owned)
    {
        // Get raises for a bad index, such as the -1 that Remove passes for an absent object,
        // before anything is freed. The slot is then nulled so that it holds no freed pointer
        // while it is removed.
        delete Get(a_Index);
        Put(a_Index, nullptr);
    }
    m_Items.Delete(a_Index);
}

void TObjectList::Extract(int a_Index)
{
    Put(a_Index, nullptr);
    m_Items.Delete(a_Index);
}

int TObjectList::ExtractItem(vcl::TObject* a_Object)
{
    const int index = IndexOf(a_Object);
    Extract(index);
    return index;
}

int TObjectList::Remove(vcl::TObject* a_Object)
{
    const int index = IndexOf(a_Object);
    Delete(index);
    return index;
}

void TObjectList::Clear()
{
    if (m_Ownership == TOwnership::Owned)
    {
        FreeAll();
    }
    m_Items.Clear();
}

void TObjectList::FreeAll()
{
    // Objects must not use the list in their destructors, since the slots keep their pointers
    // until the loop is done.
    for (int i = 0; i < m_Items.Count(); ++i)
    {
        delete static_cast<vcl::TObject*>(m_Items.Get(i));
    }
    m_Items.Clear();
}
