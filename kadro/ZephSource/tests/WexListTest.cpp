/*
 * Checks the list containers, their iterators and the compare functions that sorted lists rely on.
 * The plain list fills a gap with its last element, while the sorted list keeps its order and
 * finds places with the function given at construction. The linked list strings together nodes
 * that belong to the caller. Misuse such as a bad index, a missing key or a change to a locked
 * list has to raise an assertion, whose expression text is compared.
 */
#include "WexList.h"
#include "WexCompare.h"
#include "WexIterator.h"
#include "WexLinkedList.h"
#include "WexRC.h"
#include "WexSortedList.h"
#include "WexTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Copies by begin and end, so it serves the plain and the sorted list alike.
template <class List> std::vector<std::string> Elements(const List& a_List)
{
    return std::vector<std::string>(a_List.begin(), a_List.end());
}

CWexList<std::string> MakeList(std::initializer_list<const char*> a_Items)
{
    CWexList<std::string> list;
    for (const char* item : a_Items)
        list.Add(item);
    return list;
}

class CNamed : public CWexRC
{
public:
    explicit CNamed(std::string a_Name) : m_Name(std::move(a_Name)) {}
    std::string m_Name;
};

using CNamedList = CWexSortedList<CWexRCPointer<CNamed>, std::string>;

// The first function compares a key with an element, the second takes the key from an element
// being added. Both must use m_Name, or Add and Get would look in different places. Case is
// ignored, so "beta" sorts between "Alpha" and "Gamma".
CNamedList MakeNamedList()
{
    return CNamedList([](const std::string& a_Key, const CWexRCPointer<CNamed>& a_Element)
                      { return WexCompareNoCase(a_Key, a_Element->m_Name); },
                      [](const CWexRCPointer<CNamed>& a_Element) { return a_Element->m_Name; });
}
} // namespace

using WexListTest = CWexTest;

TEST_F(WexListTest, RemoveAtMovesTheLastElementIntoThePlace)
{
    CWexList<std::string> list = MakeList({"A", "B", "C"});
    list.RemoveAt(0);
    // The last element "C" took index 0, so code that removes while counting upwards has to look
    // at the same index again.
    EXPECT_THAT(Elements(list), ElementsAre("C", "B"));

    CWexList<std::string> single = MakeList({"A"});
    single.RemoveAt(0);
    EXPECT_EQ(single.Count(), 0);
}

TEST_F(WexListTest, ListMisuseAsserts)
{
    CWexList<std::string> list = MakeList({"A", "B", "C"});
    EXPECT_WEXASSERT(list[3], "a_Index>=0 && a_Index<Count()");
    EXPECT_WEXASSERT(list[-1], "a_Index>=0 && a_Index<Count()");
    // An index past the end meets a check with its own text; a negative one gives the same text as
    // the index operator.
    EXPECT_WEXASSERT(list.RemoveAt(3), "a_Index<Count()");
    EXPECT_WEXASSERT(list.RemoveAt(-1), "a_Index>=0 && a_Index<Count()");

    CWexList<std::string> empty;
    EXPECT_WEXASSERT(empty.GetLast(), "Count()>0");
    EXPECT_WEXASSERT(empty.RemoveAt(0), "a_Index<Count()");
}

TEST_F(WexListTest, FindIndexGivesThePlaceOfAKey)
{
    CWexSortedList<int> list(WexCompareInt);
    // Starts as true to show that the call clears it when the key is absent.
    bool exists = true;
    EXPECT_EQ(list.FindIndex(10, exists), 0);
    EXPECT_FALSE(exists);

    for (int key : {30, 10, 20})
        list.Add(key);
    struct SCase
    {
        int m_Key;
        int m_Index;
        bool m_Exists;
    };
    // An absent key gets the place where it would be inserted. In 10, 20, 30 the key 25 gives 2,
    // and 35 gives 3, one past the last element, so the index may be used for access only when
    // exists is true.
    for (const SCase& c : {SCase{25, 2, false}, SCase{5, 0, false}, SCase{35, 3, false}, SCase{20, 1, true},
                           SCase{10, 0, true}, SCase{30, 2, true}, SCase{15, 1, false}})
    {
        EXPECT_EQ(list.FindIndex(c.m_Key, exists), c.m_Index) << c.m_Key;
        EXPECT_EQ(exists, c.m_Exists) << c.m_Key;
    }
}

TEST_F(WexListTest, TheSortedListKeepsItsOrderWhenRemoving)
{
    CWexSortedList<std::string> list(WexCompare);
    for (const char* key : {"C", "A", "B"})
        list.Add(key);
    EXPECT_THAT(Elements(list), ElementsAre("A", "B", "C"));
    // The elements behind the gap move down in order: "B" takes index 0, not the last element "C"
    // as in the plain list.
    list.RemoveAt(0);
    EXPECT_THAT(Elements(list), ElementsAre("B", "C"));
    list.Remove("C");
    EXPECT_THAT(Elements(list), ElementsAre("B"));
    EXPECT_EQ(list.Get("B"), "B");
}

TEST_F(WexListTest, SortedListMisuseAsserts)
{
    CWexSortedList<std::string> list(WexCompare);
    list.Add("A");
    EXPECT_WEXASSERT(list.Add("A"), "! exist");
    EXPECT_WEXASSERT(list.Get("B"), "exist");
    EXPECT_WEXASSERT(list.Remove("B"), "exist");
    EXPECT_WEXASSERT(list.RemoveAt(1), "a_Index>=0 && a_Index<Count()");

    list.SetIsLocked(true);
    list.AddIfNew("A"); // present: nothing happens, locked or not
    EXPECT_WEXASSERT(list.AddIfNew("B"), "!GetIsLocked()");
    EXPECT_WEXASSERT(list.Add("B"), "!GetIsLocked()");
    EXPECT_WEXASSERT(list.RemoveAt(0), "!GetIsLocked()");
    EXPECT_WEXASSERT(list.Clear(), "!GetIsLocked()");
    // The refused calls must have left the list as it was.
    EXPECT_THAT(Elements(list), ElementsAre("A"));

    list.RemoveAll(); // does not look at the lock
    EXPECT_EQ(list.Count(), 0);

    // The constructor accepts a null function; the assertion comes with the first search.
    CWexSortedList<std::string> noCompare(nullptr);
    bool exists = false;
    EXPECT_WEXASSERT(noCompare.FindIndex("A", exists), "m_Func");
}

TEST_F(WexListTest, ASortedListOfCountedPointersKeepsTheUseCountsRight)
{
    // These pointers outlive the list, so the counts can still be read after it has gone.
    CWexRCPointer<CNamed> alpha(new CNamed("Alpha"));
    CWexRCPointer<CNamed> beta(new CNamed("beta"));
    CWexRCPointer<CNamed> gamma(new CNamed("Gamma"));
    {
        CNamedList list = MakeNamedList();
        list.Add(gamma);
        list.Add(alpha);
        list.Add(beta);
        EXPECT_EQ(list[1]->m_Name, "beta");
        EXPECT_EQ(list.Get("BETA")->m_Name, "beta");

        // Index 0 is Alpha. Its count falls from 2, one here and one in the list, to 1, while the
        // other two stay at 2 until the list is destroyed.
        list.RemoveAt(0);
        EXPECT_EQ(alpha->GetUseCount(), 1);
        EXPECT_EQ(beta->GetUseCount(), 2);
        EXPECT_EQ(gamma->GetUseCount(), 2);
    }
    EXPECT_EQ(beta->GetUseCount(), 1);
    EXPECT_EQ(gamma->GetUseCount(), 1);
}

TEST_F(WexListTest, CompareFunctionsAnswerZeroOneOrTwo)
{
    EXPECT_EQ(WexCompareNoCase("abc", "ABC"), CR_EQUAL);
    EXPECT_EQ(WexCompareNoCase("abc", "ABD"), CR_LESS);
    EXPECT_EQ(WexCompare("ab", "abc"), CR_LESS);
    EXPECT_EQ(WexCompare("b", "abc"), CR_GREATER);
    // Case counts here: 'a' is 97 and 'A' is 65, so lower case sorts after upper case.
    EXPECT_EQ(WexCompare("abc", "ABC"), CR_GREATER);
    EXPECT_EQ(WexCompare("\xe9", "z"), CR_GREATER); // bytes compare as unsigned values
    EXPECT_EQ(WexCompareInt(-3, 2), CR_LESS);
    EXPECT_EQ(WexCompareInt(2, 2), CR_EQUAL);
    EXPECT_EQ(WexCompareInt(5, 2), CR_GREATER);
}

TEST_F(WexListTest, TheLinkedListHeadMovesOnRemoval)
{
    int values[3] = {1, 2, 3};
    CWexLinkedListNode<int> nodes[3];
    CWexLinkedList<int> list;
    for (int i = 0; i < 3; ++i)
    {
        // The node points at the value and copies nothing, so both arrays must outlive the list.
        // Adding at the head reverses the order to 3, 2, 1.
        nodes[i].m_Object = &values[i];
        list.AddHead(&nodes[i]);
    }
    const auto contents = [&list]
    {
        std::vector<int> result;
        CWexLinkedListIterator<int> it(&list);
        for (int* value = it.First(); value; value = it.Next())
            result.push_back(*value);
        return result;
    };
    EXPECT_THAT(contents(), ElementsAre(3, 2, 1));
    // Takes out the middle node, then the head, then the one left over, so that the head moves to
    // nodes[0] and at last to null.
    list.Remove(&nodes[1]);
    EXPECT_THAT(contents(), ElementsAre(3, 1));
    list.Remove(&nodes[2]);
    EXPECT_EQ(list.GetHead(), &nodes[0]);
    list.Remove(&nodes[0]);
    EXPECT_EQ(list.GetHead(), nullptr);
    EXPECT_THAT(contents(), IsEmpty());

    CWexLinkedListIterator<int> it(&list);
    // On an empty list this leaves the iterator without a node, and Next then asserts. The loop
    // above avoids that by calling Next only after a value was found.
    it.First();
    EXPECT_WEXASSERT(it.Next(), "m_Node");
    EXPECT_WEXASSERT(list.AddHead(nullptr), "a_Node!=0");
}

TEST_F(WexListTest, TheVectorIteratorWalksAndRemoves)
{
    CWexList<std::string> empty;
    CWexVectorIterator<std::string> none(empty);
    none.First();
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(none.IsFirst());
    // An empty list is not at its end either, so a loop that waits for IsEnd would miss it;
    // IsValid is the one to test.
    EXPECT_FALSE(none.IsEnd());

    CWexList<std::string> list = MakeList({"A", "B", "C"});
    CWexVectorIterator<std::string> it(list);
    it.First();
    EXPECT_TRUE(it.IsFirst());
    EXPECT_WEXASSERT(it.Prev(), "!IsFirst()");
    it.Next();
    EXPECT_EQ(it.Current(), "B");
    // "C" moves into index 1 and the iterator stays there. Calling Next straight after a removal
    // would skip the element that moved in.
    it.RemoveCurrent();
    EXPECT_EQ(it.Current(), "C"); // the former last element
    it.Next();
    EXPECT_TRUE(it.IsEnd());
    EXPECT_WEXASSERT(it.Current(), "IsValid()");
    EXPECT_WEXASSERT(it.Next(), "IsValid()");
    // Stepping back is allowed at the end, where Current and Next assert, and it lands on the last
    // element.
    it.Prev();
    EXPECT_EQ(it.Current(), "C");
    it.End();
    EXPECT_TRUE(it.IsEnd());
}
