/*
 * Registers each CWexObject in a global list and reports the ones still alive. Constructors link
 * the object's own node at the head of the list and the destructor removes it, while two counters
 * record creations and deletions. MemReport reads the list into plain records, compares their
 * number with the counters and then traces a summary by class. A busy flag guards changes to the
 * list and the walk in MemReport against each other.
 */
#include "WexObject.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexTrace.h"

#include <cstdint>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace
{
// A plain pointer, null before the constructors of static objects run, so such objects can
// register themselves whatever their order.
CWexLinkedList<CWexObject>* MODULE_WexObjectList = nullptr;
int MODULE_WexObjectSerialCounter = 0;
int32_t MODULE_WexObjectCounterCreated = 0;
int32_t MODULE_WexObjectCounterDeleted = 0;
bool MODULE_WexObjectBusy = false;

// Marks a change or walk of the list; an object made or destroyed meanwhile is a fault.
class CBusyGuard
{
public:
    CBusyGuard()
    {
        // Fires when a guard is already active, for example when an object is created while the
        // list is being read.
        WEXASSERT(! MODULE_WexObjectBusy);
        MODULE_WexObjectBusy = true;
    }
    ~CBusyGuard() { MODULE_WexObjectBusy = false; }
    CBusyGuard(const CBusyGuard&) = delete;
    CBusyGuard& operator=(const CBusyGuard&) = delete;
};

struct SLivingObject
{
    int m_SerialNumber;
    std::string m_ClassName;
};

// Prints the objects read before the walk failed, latest first. Index -1 is the last one read
// successfully, and so the nearest to the place where the walk broke off.
void ReportDamagedList(const std::vector<SLivingObject>& a_Read)
{
    int index = -1;
    for (auto it = a_Read.rbegin(); it != a_Read.rend(); ++it, --index)
        WexLogError(
            __FILE__, __LINE__,
            WexFormat("Object[ %d ][ %d ] == %s", it->m_SerialNumber, index, it->m_ClassName.c_str()));
}

// Walks the list from the head and reads every object's class name.
std::vector<SLivingObject> ReadLivingObjects(const std::string& a_Where)
{
    CBusyGuard busy;
    std::vector<SLivingObject> objects;
    CWexLinkedListIterator<CWexObject> it(CWexObject::GetObjectList());
    try
    {
        // The class name is copied as text, so the records stay usable after the walk even if
        // objects are destroyed.
        for (CWexObject* object = it.First(); object; object = it.Next())
            objects.push_back({object->GetSerialNumber(), WexGetClassName(*object)});
    }
    catch (const std::exception& e)
    {
        const char* info = e.what() ? e.what() : "no info";
        WexLogError(
            __FILE__, __LINE__,
            WexFormat("CWexObject::MemReport( %s ): caught VC/RTL exception: %s", a_Where.c_str(), info));
        ReportDamagedList(objects);
        throw;
    }
    catch (...)
    {
        WexLogError(__FILE__, __LINE__,
                    WexFormat("CWexObject::MemReport( %s ): unknown exception", a_Where.c_str()));
        ReportDamagedList(objects);
        throw;
    }
    return objects;
}

void TraceReport(const std::vector<SLivingObject>& a_Objects)
{
    // Distinct classes in list order, so the classes of newer objects come first.
    std::vector<std::pair<std::string, int>> classes;
    for (const SLivingObject& object : a_Objects)
    {
        // A linear search keeps the classes in order of first appearance, which a sorted map would
        // lose.
        auto found = classes.begin();
        while (found != classes.end() && found->first != object.m_ClassName)
            ++found;
        if (found == classes.end())
            classes.emplace_back(object.m_ClassName, 1);
        else
            ++found->second;
    }
    WexTrace("--------- MemReport: ");
    int total = 0;
    for (const auto& [name, count] : classes)
    {
        WexTrace("  %-4d object(s) of type %s still exist", count, name.c_str());
        total += count;
    }
    WexTrace("Total of %d object(s) still exist", total);
    WexTrace("---------");
}
} // namespace

// Uses the run-time type, so a reference to the base yields the derived class. If demangling
// fails, the raw name is returned.
std::string WexGetClassName(const CWexObject& a_Object)
{
    const char* mangled = typeid(a_Object).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, which has to be released with free, not delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

CWexObject::CWexObject()
{
    LinkToObjectList();
}

// The argument is ignored on purpose; copying the node would put the other object's links into
// this one.
CWexObject::CWexObject(const CWexObject&)
{
    LinkToObjectList();
}

CWexObject::~CWexObject()
{
    CWexLinkedList<CWexObject>* list = GetObjectList();
    CBusyGuard busy;
    list->Remove(&m_ListNode);
    ++MODULE_WexObjectCounterDeleted;
}

void CWexObject::LinkToObjectList()
{
    m_ListNode.m_Object = this;
    // Incremented before use, so the first object gets 1 and 0 stays free to mean "not
    // constructed".
    m_SerialNumber = ++MODULE_WexObjectSerialCounter;
    CWexLinkedList<CWexObject>* list = GetObjectList();
    CBusyGuard busy;
    list->AddHead(&m_ListNode);
    ++MODULE_WexObjectCounterCreated;
}

CWexLinkedList<CWexObject>* CWexObject::GetObjectList()
{
    if (!MODULE_WexObjectList)
        MODULE_WexObjectList = new CWexLinkedList<CWexObject>();
    return MODULE_WexObjectList;
}

// Counts by walking the list, independent of the two counters and without setting the busy flag.
int CWexObject::GetLiveObjectCount()
{
    int count = 0;
    CWexLinkedListIterator<CWexObject> it(GetObjectList());
    for (CWexObject* object = it.First(); object; object = it.Next())
        ++count;
    return count;
}

void CWexObject::MemReport(bool a_Silent, const std::string& a_Where)
{
    // The walk runs under the busy flag; checking and tracing come after it, so that
    // a trace output may make objects of its own.
    const std::vector<SLivingObject> objects = ReadLivingObjects(a_Where);
    const int compareCount = static_cast<int>(objects.size());
    // The list must hold as many objects as were created and not deleted: 10 created and 3 deleted
    // require 7.
    WEXASSERT_MSG(compareCount==MODULE_WexObjectCounterCreated - MODULE_WexObjectCounterDeleted,
                  WexFormat("%d <> %d (==%d - %d)", compareCount,
                            MODULE_WexObjectCounterCreated - MODULE_WexObjectCounterDeleted,
                            MODULE_WexObjectCounterCreated, MODULE_WexObjectCounterDeleted));
    if (!a_Silent)
        TraceReport(objects);
}

void CWexObject::ResetCountersForTests()
{
    MODULE_WexObjectBusy = false;
    MODULE_WexObjectSerialCounter = 0;
    // Living objects count as created and none as deleted, which keeps the check in MemReport
    // valid after a reset.
    MODULE_WexObjectCounterCreated = GetLiveObjectCount();
    MODULE_WexObjectCounterDeleted = 0;
}
