#pragma once
// CWexLinkedList: an intrusive doubly linked list. The nodes are embedded in the
// elements; the list neither allocates nor frees them. New nodes go to the head.

#include "WexAssert.h"

template <class T> struct CWexLinkedListNode
{
    T* m_Object = nullptr;
    CWexLinkedListNode* m_Next = nullptr;
    CWexLinkedListNode* m_Prev = nullptr;
};

template <class T> class CWexLinkedList
{
public:
    using Node = CWexLinkedListNode<T>;

    Node* GetHead() const { return m_Head; }

    void AddHead(Node* a_Node)
    {
        WEXASSERT(a_Node!=0);
        a_Node->m_Next = m_Head;
        a_Node->m_Prev = nullptr;
        if (m_Head)
            m_Head->m_Prev = a_Node;
        m_Head = a_Node;
    }

    // The removed node keeps its own links.
    void Remove(Node* a_Node)
    {
        WEXASSERT(a_Node!=0);
        Node* prev = a_Node->m_Prev;
        Node* next = a_Node->m_Next;
        if (prev)
            prev->m_Next = next;
        if (next)
            next->m_Prev = prev;
        if (a_Node == m_Head)
        {
            WEXASSERT(prev==0);
            m_Head = next;
        }
        else
            WEXASSERT(prev!=0);
    }

private:
    Node* m_Head = nullptr;
};

template <class T> class CWexLinkedListIterator
{
public:
    explicit CWexLinkedListIterator(const CWexLinkedList<T>* a_List) : m_List(a_List) {}

    // The head's element, or null for an empty list.
    T* First()
    {
        WEXASSERT(m_List);
        m_Node = m_List->GetHead();
        return m_Node ? m_Node->m_Object : nullptr;
    }

    // The next element, or null at the end.
    T* Next()
    {
        WEXASSERT(m_List);
        WEXASSERT(m_Node);
        m_Node = m_Node->m_Next;
        return m_Node ? m_Node->m_Object : nullptr;
    }

private:
    const CWexLinkedList<T>* m_List;
    const CWexLinkedListNode<T>* m_Node = nullptr;
};
