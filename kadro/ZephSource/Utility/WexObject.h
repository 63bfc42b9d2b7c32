#pragma once
// CWexObject: the root of nearly every class of the game program. Each object gets a
// serial number and lives in one global intrusive list from construction to
// destruction, so that MemReport can list the objects that were never destroyed.

#include "WexLinkedList.h"

#include <string>

class CWexObject
{
public:
    CWexObject();
    // A copy is a new object: its own serial number and list node, nothing copied.
    CWexObject(const CWexObject& a_Other);
    CWexObject& operator=(const CWexObject&) { return *this; }
    virtual ~CWexObject();

    // False for a static object whose constructor has not run yet.
    bool IsConstructed() const { return m_SerialNumber != 0; }
    int GetSerialNumber() const { return m_SerialNumber; }

    // The list head, allocated on first use and never freed. Newest object first.
    static CWexLinkedList<CWexObject>* GetObjectList();
    static int GetLiveObjectCount();

    // Checks the counters against the list and, unless silent, traces the living
    // objects by class, classes of newer objects first.
    static void MemReport(bool a_Silent, const std::string& a_Where);

    // Tests: serial numbers start again at 1; objects alive now stay counted.
    static void ResetCountersForTests();

private:
    void LinkToObjectList();

    CWexLinkedListNode<CWexObject> m_ListNode;
    int m_SerialNumber = 0;
};

// The run-time class name of an object, readable ("CWexRC", "CZephEngine").
std::string WexGetClassName(const CWexObject& a_Object);
