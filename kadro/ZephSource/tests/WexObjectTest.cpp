/*
 * Checks the bookkeeping that objects do on themselves and the counted pointers that decide when
 * they die. Each CWexObject takes a serial number and enters a shared list, newest first, which
 * the memory report walks to count objects by class. A CWexRC object also carries a use count,
 * which CWexRCPointer raises and lowers; the last release deletes the object. Because other
 * objects may already be alive, the tests compare with a count or list head taken at their start.
 */
#include "WexRC.h"
#include "WexTest.h"
#include "WexTraceCapture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;

// Two empty classes are needed because the report groups objects by type name; both names appear
// in its expected text.
class CObjectTestA : public CWexObject
{
};

class CObjectTestB : public CWexObject
{
};

// Tells when it is destroyed.
class CObjectTestCounted : public CWexRC
{
public:
    // Only a reference to the flag is kept, so the flag must outlive the object. The tests
    // therefore declare it before the pointers.
    explicit CObjectTestCounted(bool& a_Destroyed) : m_Destroyed(a_Destroyed) {}
    ~CObjectTestCounted() override
    {
        m_Destroyed = true;
        // A delete that reaches an object already being deleted does nothing.
        Delete(false);
    }

private:
    bool& m_Destroyed;
};

using WexObjectTest = CWexTest;

// The program's static file and folder names are objects too, older than any test.
TEST_F(WexObjectTest, SerialNumbersStartAtOneAndAreNeverCopied)
{
    const int older = CWexObject::GetLiveObjectCount();
    CObjectTestA first;
    CObjectTestA copy(first);
    EXPECT_TRUE(first.IsConstructed());
    EXPECT_EQ(first.GetSerialNumber(), 1);
    EXPECT_EQ(copy.GetSerialNumber(), 2);

    // Assignment leaves the target its own number and creates no object, so the live count stays
    // at two more than before.
    copy = first;
    EXPECT_EQ(first.GetSerialNumber(), 1);
    EXPECT_EQ(copy.GetSerialNumber(), 2);
    EXPECT_EQ(CWexObject::GetLiveObjectCount(), older + 2);
}

TEST_F(WexObjectTest, TheListHoldsTheNewestObjectFirst)
{
    CWexLinkedListIterator<CWexObject> it(CWexObject::GetObjectList());
    // The list head before the test serves as end mark, since older objects follow those made
    // here.
    CWexObject* const beforeTest = it.First();
    auto older = std::make_unique<CObjectTestA>();
    auto middle = std::make_unique<CObjectTestB>();
    auto newest = std::make_unique<CObjectTestA>();
    EXPECT_EQ(it.First(), newest.get());
    EXPECT_EQ(it.Next(), middle.get());
    EXPECT_EQ(it.Next(), older.get());
    EXPECT_EQ(it.Next(), beforeTest);

    // The deletions unlink first the head, then an object behind the head, then the last one of
    // this test. First() starts again from the current head each time.
    newest.reset();
    EXPECT_EQ(it.First(), middle.get());
    older.reset();
    EXPECT_EQ(it.First(), middle.get());
    EXPECT_EQ(it.Next(), beforeTest);
    middle.reset();
    EXPECT_EQ(it.First(), beforeTest);
}

TEST_F(WexObjectTest, MemReportListsClassesOfNewerObjectsFirstAndTheTotal)
{
    const int older = CWexObject::GetLiveObjectCount();
    CObjectTestA a1;
    CObjectTestA a2;
    CObjectTestB b;
    CWexTraceCapture capture;

    CWexObject::MemReport(false, "after the test");

    const std::vector<std::string> lines = capture.Lines();
    // Stops the test here if lines are missing, because the iterator arithmetic below would leave
    // the vector.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 3),
                ElementsAre("--------- MemReport: \n",
                            "  1    object(s) of type CObjectTestB still exist\n",
                            "  2    object(s) of type CObjectTestA still exist\n"));
    // The lines between the first three and the last two depend on which older objects exist, so
    // they are not compared.
    EXPECT_THAT(
        std::vector<std::string>(lines.end() - 2, lines.end()),
        ElementsAre("Total of " + std::to_string(older + 3) + " object(s) still exist\n", "---------\n"));
}

TEST_F(WexObjectTest, SilentMemReportTracesNothing)
{
    CObjectTestA a;
    CWexTraceCapture capture;
    CWexObject::MemReport(true, "silent");
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(WexObjectTest, TheLastReleaseDeletesTheObject)
{
    bool destroyed = false;
    {
        CWexRCPointer<CObjectTestCounted> pointer(new CObjectTestCounted(destroyed));
        EXPECT_EQ(pointer->GetUseCount(), 1);
        {
            CWexRCPointer<CObjectTestCounted> copy(pointer);
            EXPECT_EQ(pointer->GetUseCount(), 2);
            copy = pointer; // the same object: no count changes
            EXPECT_EQ(pointer->GetUseCount(), 2);
        }
        // Assigning through a reference makes this a self-assignment. If the old object were
        // released before the new one is taken, the count would go from 1 to 0 and delete the
        // object still in use.
        const CWexRCPointer<CObjectTestCounted>& same = pointer;
        pointer = same;
        EXPECT_EQ(pointer->GetUseCount(), 1);
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
}

TEST_F(WexObjectTest, ReassigningReleasesTheOldObject)
{
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    CWexRCPointer<CObjectTestCounted> pointer(new CObjectTestCounted(firstDestroyed));
    CWexRCPointer<CObjectTestCounted> other(new CObjectTestCounted(secondDestroyed));
    // The first object had only this pointer, so it dies at once, while the second now has two
    // users.
    pointer = other;
    EXPECT_TRUE(firstDestroyed);
    EXPECT_FALSE(secondDestroyed);
    EXPECT_EQ(other->GetUseCount(), 2);
    pointer = CWexRCPointer<CObjectTestCounted>();
    EXPECT_TRUE(pointer.IsNull());
    EXPECT_EQ(other->GetUseCount(), 1);
}

// The arrow operator asserts before it hands out the pointer; the expected text is the asserted
// expression.
TEST_F(WexObjectTest, ANullCountedPointerAssertsOnUse)
{
    CWexRCPointer<CObjectTestCounted> pointer;
    EXPECT_TRUE(pointer.IsNull());
    EXPECT_FALSE(pointer.IsNotNull());
    EXPECT_WEXASSERT(pointer->GetUseCount(), "m_Pointer");
}

// No counted pointer ever holds this object, so only the forced delete can end it. Exactly one
// line is expected, which also shows that the Delete(false) in its destructor traces nothing.
TEST_F(WexObjectTest, ForcedDeleteIgnoresTheCountAndIsTracedWithDebugCleanup)
{
    m_Game.WriteFile("VEDUZUV.INI", "[Debug]\nDebugCleanup=1\n");
    bool destroyed = false;
    auto* counted = new CObjectTestCounted(destroyed);
    CWexTraceCapture capture;

    counted->Delete(true);

    EXPECT_TRUE(destroyed);
    EXPECT_THAT(capture.Lines(), ElementsAre("CWexRC<CObjectTestCounted>deletes the object (forced 1)\n"));
}
