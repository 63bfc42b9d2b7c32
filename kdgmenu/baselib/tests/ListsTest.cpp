/*
 * Checks the base library's lists, arrays, stacks, cursor saving and change stamps through their
 * public calls. Ownership is made visible by TLoggedObject, which gets a name and a shared vector;
 * the tests compare that vector to see which objects were freed and in what order. Where a
 * destructor is under test the container sits in an inner block, and the vector is declared
 * outside it so that it outlives the container. ReadInt, InsertInt and Contents let the tests
 * treat the raw records of TDynamicArray as 32-bit integers.
 */
#include "BaseLibTest.h"

#include "ChangeStamp.h"
#include "ClassArray.h"
#include "CursorStack.h"
#include "DynamicArray.h"
#include "IntegerList.h"
#include "UList.h"
#include "UniqueStringList.h"

#include <cstring>
#include <limits>

namespace
{
using BaseLibLists = BaseLibTest;

TEST_F(BaseLibLists, OwningObjectListFreesOnDeleteRemoveAndClearButNeverOnExtract)
{
    std::vector<std::string> freed;
    auto* a = new TLoggedObject("a", freed);
    auto* b = new TLoggedObject("b", freed);
    auto* c = new TLoggedObject("c", freed);
    auto* d = new TLoggedObject("d", freed);
    {
        TObjectList list(TOwnership::Owned);
        for (vcl::TObject* object : {a, b, c, d})
        {
            list.Add(object);
        }
        // Extract gives a up without freeing it. The list is then b, c, d, which is why c is found
        // at 1 below; from here the test itself has to look after both objects.
        list.Extract(0);
        EXPECT_EQ(list.ExtractItem(c), 1);
        EXPECT_TRUE(freed.empty());
        EXPECT_EQ(list.Remove(b), 0);
        EXPECT_EQ(freed, (std::vector<std::string>{"b"}));
        EXPECT_EQ(list.GetCount(), 1);
        EXPECT_EQ(list.Last(), d);
        // Hands c back to the list. Insert makes the order c, d and Exchange turns it into d, c,
        // so the list's destructor frees d before c.
        list.Insert(0, c);
        list.Exchange(0, 1);
        EXPECT_EQ(list.IndexOf(c), 1);
    }
    EXPECT_EQ(freed, (std::vector<std::string>{"b", "d", "c"}));
    delete a;
}

TEST_F(BaseLibLists, NotOwningObjectListNeverFrees)
{
    std::vector<std::string> freed;
    TLoggedObject a("a", freed);
    TLoggedObject b("b", freed);
    {
        TObjectList list(TOwnership::NotOwned);
        list.Add(&a);
        list.Add(&b);
        list.Delete(0);
        list.Clear();
        // Leaves one entry in the list at the end of the block, so the destructor is covered as
        // well as Delete and Clear.
        list.Add(&b);
    }
    EXPECT_TRUE(freed.empty());
}

TEST_F(BaseLibLists, ObjectListIndexErrors)
{
    std::vector<std::string> freed;
    // A stack object offered to an owning list: each call has to fail before the list takes it, or
    // the list's destructor would delete it.
    TLoggedObject stranger("stranger", freed);
    TObjectList list(TOwnership::Owned);
    EXPECT_MESSAGE(list.Remove(&stranger), vcl::EListError, "List index out of bounds (-1)");
    EXPECT_MESSAGE(list.ExtractItem(&stranger), vcl::EListError, "List index out of bounds (-1)");
    EXPECT_MESSAGE(list.Get(0), vcl::EListError, "List index out of bounds (0)");
    EXPECT_MESSAGE(list.Last(), vcl::EListError, "List index out of bounds (-1)");
    EXPECT_MESSAGE(list.Insert(1, &stranger), vcl::EListError, "List index out of bounds (1)");
    EXPECT_TRUE(freed.empty());
}

// Copies the bytes instead of casting the pointer, so the storage needs no particular type or
// alignment. The elements must be at least four bytes wide; a bad index throws from GetPtr.
int32_t ReadInt(TDynamicArray& a_Array, int a_Index)
{
    int32_t value = 0;
    std::memcpy(&value, a_Array.GetPtr(a_Index), sizeof(value));
    return value;
}

// Opens a slot at a_Index, moving later elements up, and then fills it. GetPtr must come after
// Insert: when appending, a_Index equals the old count and is refused until the slot exists.
void InsertInt(TDynamicArray& a_Array, int a_Index, int32_t a_Value)
{
    a_Array.Insert(a_Index);
    std::memcpy(a_Array.GetPtr(a_Index), &a_Value, sizeof(a_Value));
}

std::vector<int32_t> Contents(TDynamicArray& a_Array)
{
    std::vector<int32_t> values;
    for (int i = 0; i < a_Array.GetCount(); ++i)
    {
        values.push_back(ReadInt(a_Array, i));
    }
    return values;
}

TEST_F(BaseLibLists, DynamicArrayGrowsInStepsOfTheDelta)
{
    // A delta of 0 or less acts as 10, so 11 elements take two steps and give 20. With a delta of
    // 4, 8 elements still fit in 8 and the ninth makes it 12.
    const struct
    {
        int GrowBy;
        int Elements;
        int Capacity;
    } cases[] = {
        {0, 11, 20}, {-3, 10, 10}, {4, 1, 4}, {4, 8, 8}, {4, 9, 12}, {1, 3, 3},
    };
    for (const auto& c : cases)
    {
        TDynamicArray array(c.GrowBy, 4);
        for (int i = 0; i < c.Elements; ++i)
        {
            InsertInt(array, array.GetCount(), i);
        }
        EXPECT_EQ(array.GetCapacity(), c.Capacity) << c.GrowBy << " " << c.Elements;
        EXPECT_EQ(array.GetCount(), c.Elements);
    }
}

TEST_F(BaseLibLists, DynamicArrayInsertAndDeleteMoveTheRecords)
{
    TDynamicArray array(3, 4);
    InsertInt(array, 0, 2);
    InsertInt(array, 0, 1);
    InsertInt(array, 2, 4);
    InsertInt(array, 2, 3);
    EXPECT_EQ(Contents(array), (std::vector<int32_t>{1, 2, 3, 4}));
    array.Insert(array.GetCount());
    EXPECT_EQ(ReadInt(array, 4), 0);
    array.Del(1);
    EXPECT_EQ(Contents(array), (std::vector<int32_t>{1, 3, 4, 0}));
    array.Delete(3);
    array.Del(0);
    EXPECT_EQ(Contents(array), (std::vector<int32_t>{3, 4}));
    // The slots given up are zero again: a new element there reads 0.
    array.Insert(2);
    array.Insert(3);
    EXPECT_EQ(Contents(array), (std::vector<int32_t>{3, 4, 0, 0}));
    EXPECT_EQ(array.GetCapacity(), 6);
    array.Clear();
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(array.GetCapacity(), 0);
}

TEST_F(BaseLibLists, DynamicArrayRefusesBadIndexesAndSizes)
{
    TDynamicArray array(5, 4);
    InsertInt(array, 0, 9);
    EXPECT_MESSAGE(array.GetPtr(1), vcl::EListError, "TDynamicArray.GetPtr:  at 1");
    EXPECT_MESSAGE(array.GetPtr(-1), vcl::EListError, "TDynamicArray.GetPtr:  at -1");
    EXPECT_MESSAGE(array.Del(1), vcl::EListError, "TDynamicArray.Del:  at 1");
    // One element allows inserts at 0 and 1, so 2 is the first position refused. Insert reports
    // this as an assertion, while GetPtr and Del throw EListError.
    EXPECT_ASSERTION(array.Insert(2), "TDynamicArrayInsert at 2");
    EXPECT_ASSERTION(array.Insert(-1), "TDynamicArrayInsert at -1");
    EXPECT_EQ(Contents(array), (std::vector<int32_t>{9}));
    EXPECT_MESSAGE(TDynamicArray(7, 0), vcl::EListError, "TDynamicArray.Create:  (7, 0)");
}

class TCountingArray : public TDynamicArray
{
public:
    explicit TCountingArray(std::vector<int32_t>& a_Freed) : TDynamicArray(2, 4), m_Freed(a_Freed) {}
    // Clear has to be called here: once the base destructor runs, a virtual call no longer reaches
    // this class's FreeElement and the remaining values would go unrecorded.
    ~TCountingArray() override { Clear(); }

protected:
    void FreeElement(int a_Index) override { m_Freed.push_back(ReadInt(*this, a_Index)); }

private:
    std::vector<int32_t>& m_Freed;
};

TEST_F(BaseLibLists, DynamicArrayReleasesElementsOnDeleteAndClear)
{
    std::vector<int32_t> freed;
    {
        TCountingArray array(freed);
        for (int32_t value : {10, 20, 30})
        {
            InsertInt(array, array.GetCount(), value);
        }
        array.Del(1);
        EXPECT_EQ(freed, (std::vector<int32_t>{20}));
    }
    // Del gave 20; Clear in the destructor then went from front to back over 10 and 30.
    EXPECT_EQ(freed, (std::vector<int32_t>{20, 10, 30}));
}

TEST_F(BaseLibLists, SmallIntArrayAddsSigned16BitValues)
{
    TSmallIntArray array(5);
    array.Add(-32768);
    EXPECT_EQ(array.GetCapacity(), 5);
    for (int16_t value : {1, 2, 3, 4, 32767})
    {
        array.Add(value);
    }
    // Six values exceed the first step of 5, so a second step brings the capacity to 10.
    EXPECT_EQ(array.GetCount(), 6);
    EXPECT_EQ(array.GetCapacity(), 10);
    EXPECT_EQ(array.GetItem(0), -32768);
    EXPECT_EQ(array.GetItem(5), 32767);
    *array.GetPtr(2) = -5;
    EXPECT_EQ(array.GetItem(2), -5);
}

TEST_F(BaseLibLists, ClassArrayOwnsWhenAskedAndChecksIndexes)
{
    std::vector<std::string> freed;
    {
        TClassArray owning(0, true);
        for (const char* name : {"x", "y"})
        {
            EXPECT_EQ(owning.Add(new TLoggedObject(name, freed)), name[0] - 'x');
        }
        EXPECT_EQ(owning.GetCapacity(), 10);
        EXPECT_MESSAGE(owning.Get(2), vcl::EListError, "TClassArray.Get:  at 2");
    }
    EXPECT_EQ(freed, (std::vector<std::string>{"x", "y"}));
    TLoggedObject kept("kept", freed);
    {
        TClassArray borrowing(1, false);
        borrowing.Add(&kept);
        borrowing.Add(&kept);
        EXPECT_EQ(borrowing.GetCapacity(), 2);
        EXPECT_EQ(borrowing.Get(1), &kept);
    }
    EXPECT_EQ(freed.size(), 2u);
    EXPECT_EQ(TClassArray::GetMaxCount(), 536870911);
}

TEST_F(BaseLibLists, UniqueStringListRefusesDuplicatesSortedOrNot)
{
    for (const uint8_t options : {uint8_t{0}, USL_SORTED})
    {
        const auto list = CreateUniqueStringList(options);
        list->Add("beta");
        list->Add("Alpha");
        int index = -2;
        EXPECT_TRUE(list->Find("ALPHA", index));
        // Find ignores case. Sorted, Alpha comes before beta and stands at 0; unsorted it keeps
        // its place as the second string added, 1.
        EXPECT_EQ(index, options == USL_SORTED ? 0 : 1);
        EXPECT_FALSE(list->Find("gamma", index));
        if (options == USL_SORTED)
        {
            EXPECT_THROW(list->Add("BETA"), vcl::EStringListError);
        }
        else
        {
            EXPECT_EQ(index, -1);
            EXPECT_MESSAGE(list->Add("BETA"), vcl::EListError,
                           "TUniqueStringList.Add: List cannot contain duplicates: BETA");
        }
        EXPECT_EQ(list->Count(), 2);
    }
    TUniqueStringList ignoring;
    ignoring.Add("one");
    ignoring.Add("two");
    // A duplicate is not an error in this list: Add returns the index of the existing entry, 0,
    // and adds nothing. That the next accepted duplicate gets 2 and not 3 confirms it.
    EXPECT_EQ(ignoring.Add("ONE"), 0);
    ignoring.SetDuplicates(vcl::TDuplicates::dupAccept);
    EXPECT_EQ(ignoring.Add("one"), 2);
}

TEST_F(BaseLibLists, OwningStringListFreesLastFirstAndFreeObjectsInStringsKeepsEntries)
{
    std::vector<std::string> freed;
    {
        const auto owning = CreateUniqueStringList(USL_OWNS_OBJECTS);
        owning->AddObject("first", new TLoggedObject("first", freed));
        owning->AddObject("second", new TLoggedObject("second", freed));
    }
    EXPECT_EQ(freed, (std::vector<std::string>{"second", "first"}));

    freed.clear();
    vcl::TStringList plain;
    plain.AddObject("p", new TLoggedObject("p", freed));
    plain.AddObject("q", new TLoggedObject("q", freed));
    // Frees the objects from first to last and leaves the strings in the list, with a null object
    // in place of the freed one.
    FreeObjectsInStrings(&plain);
    EXPECT_EQ(freed, (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(plain.Count(), 2);
    EXPECT_EQ(plain.Objects(1), nullptr);
    EXPECT_ASSERTION(FreeObjectsInStrings(nullptr), "FreeObjectsInStrings: [aStrings] cannot be nil");
}

TEST_F(BaseLibLists, ObjectStackIsLastInFirstOut)
{
    std::vector<std::string> freed;
    TLoggedObject a("a", freed);
    TLoggedObject b("b", freed);
    TObjectStack stack;
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_ASSERTION(stack.Pop(), "Stack is empty.");
    EXPECT_ASSERTION(stack.Peek(), "Stack is empty.");
    stack.Push(&a);
    stack.Push(&b);
    EXPECT_EQ(stack.Count(), 2);
    EXPECT_EQ(stack.Peek(), &b);
    EXPECT_EQ(stack.Pop(), &b);
    EXPECT_EQ(stack.Pop(), &a);
    stack.Push(&a);
    stack.Clear();
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_TRUE(freed.empty());
}

TEST_F(BaseLibLists, CursorStackRestoresCursorsInReverseOrder)
{
    constexpr vcl::TCursor arrow = 3;
    constexpr vcl::TCursor first = vcl::crHourGlass;
    constexpr vcl::TCursor second = -12;
    vcl::Screen().SetCursor(arrow);
    // Both pairs of functions work on one stack: the cursor set by PushCursor is undone by
    // PopScreenCursor, and the one set by PushScreenCursor by PopCursor.
    PushScreenCursor(first);
    EXPECT_EQ(vcl::Screen().Cursor(), first);
    PushCursor(second);
    EXPECT_EQ(vcl::Screen().Cursor(), second);
    PopScreenCursor();
    EXPECT_EQ(vcl::Screen().Cursor(), first);
    PopCursor();
    EXPECT_EQ(vcl::Screen().Cursor(), arrow);
    EXPECT_ASSERTION(PopCursor(), "Stack is empty.");
    // Cursors still saved at the end are released with the stack.
    PushCursor(first);
    EXPECT_EQ(GetCursorStack()->Count(), 1);
    TFinalizationList::Finalize();
    EXPECT_EQ(GetCursorStack()->Count(), 0);
}

TEST_F(BaseLibLists, ChangeStampsCountFromOneAndStopAtTheLargestValue)
{
    EXPECT_EQ(GetNextChangeStamp(), 1);
    EXPECT_EQ(GetNextChangeStamp(), 2);
    // Sets the last stamp given out, so the next one is the largest int32_t. The one after that
    // throws instead of wrapping to a negative number.
    ResetChangeStamp(std::numeric_limits<int32_t>::max() - 1);
    EXPECT_EQ(GetNextChangeStamp(), std::numeric_limits<int32_t>::max());
    EXPECT_THROW(GetNextChangeStamp(), vcl::EIntOverflow);
}

TEST_F(BaseLibLists, IntegerListKeepsSignedValues)
{
    TIntegerList list;
    EXPECT_EQ(list.Add(-7), 0);
    EXPECT_EQ(list.Add(std::numeric_limits<int32_t>::max()), 1);
    EXPECT_EQ(list.Add(std::numeric_limits<int32_t>::min()), 2);
    // Moves the last value from index 2 to 1.
    list.Delete(1);
    EXPECT_EQ(list.GetItem(0), -7);
    EXPECT_EQ(list.GetItem(1), std::numeric_limits<int32_t>::min());
}
} // namespace
