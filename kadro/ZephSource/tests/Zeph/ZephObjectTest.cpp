/*
 * Checks the shared reference through which holders watch an object they do not own. The object
 * and its holders count on one reference, which is cleared when the object dies and lives on while
 * a holder keeps it. GetGO turns it back into a game object, or into null for a dead object or one
 * of another kind.
 */
#include "ZephGOTest.h"

#include "ZephObject.h"

using ZephObjectTest = ZephGOTest;

TEST_F(ZephObjectTest, EveryHolderSharesTheOneReference)
{
    CZephTestGO object("Door#0");
    CWexRCPointer<CZephObjectReference> first = object.GetReference();
    CWexRCPointer<CZephObjectReference> second = object.GetReference();
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(first->GetObject(), &object);
    EXPECT_EQ(CZephObjectReference::GetGO(first), &object);
}

TEST_F(ZephObjectTest, TheDyingObjectClearsItsReferenceWhichOutlivesIt)
{
    CWexRCPointer<CZephObjectReference> reference;
    {
        CZephTestGO object("Door#0");
        reference = object.GetReference();
        // One use is the object's own and one is the local pointer; after the object's death the
        // local one is left.
        EXPECT_EQ(reference->GetUseCount(), 2);
    }
    EXPECT_EQ(reference->GetUseCount(), 1);
    EXPECT_EQ(reference->GetObject(), nullptr);
    EXPECT_EQ(CZephObjectReference::GetGO(reference), nullptr);
}

TEST_F(ZephObjectTest, AnObjectDeletedByItsOwnerLooksDeadToItsHolders)
{
    CZephTestGO* object = Add(new CZephTestGO("Bat#0"));
    CWexRCPointer<CZephObjectReference> reference = object->GetReference();
    m_Owner->RemoveGameObject(object);
    delete object;
    EXPECT_EQ(CZephObjectReference::GetGO(reference), nullptr);
}

TEST_F(ZephObjectTest, AnObjectOfAnotherKindIsNoGameObject)
{
    CZephObject object;
    EXPECT_EQ(CZephObjectReference::GetGO(object.GetReference()), nullptr);
}

TEST_F(ZephObjectTest, NullReferencesFail)
{
    EXPECT_WEXASSERT(CZephObjectReference(nullptr), "m_Object != 0");
    // An empty counted pointer fails in the pointer's own check, unlike a live reference to a dead
    // object, which gives null.
    EXPECT_WEXASSERT(CZephObjectReference::GetGO(CWexRCPointer<CZephObjectReference>()), "m_Pointer");
}
