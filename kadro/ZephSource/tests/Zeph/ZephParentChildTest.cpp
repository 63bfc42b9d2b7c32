/*
 * Checks the links between a parent object and its children. AddChild and RemoveChild keep the
 * ordered list, the child's link to its parent and, where one is given, the parent's own member
 * pointing at the child, and they run hooks that the test object records in m_Calls. Deleting
 * either side breaks the link without deleting the other, and broken use fails an assertion.
 */
#include "ZephGOTest.h"

#include "WexTraceCapture.h"
#include "ZephDebugSwitches.h"

using ZephParentChildTest = ZephGOTest;

TEST_F(ZephParentChildTest, ChildrenKeepTheOrderOfAdding)
{
    CZephTestGO parent("Enemy#0");
    CZephTestGO first("Body#1");
    CZephTestGO middle("Light#2");
    CZephTestGO last("Sprite#3");
    for (CZephTestGO* child : {&first, &middle, &last})
        parent.AddChild(child);
    EXPECT_EQ(parent.GetChildCount(), 3);
    EXPECT_EQ(parent.GetChildIndex(&last), 2);
    EXPECT_EQ(last.GetParent(), &parent);
    parent.RemoveChild(&middle);
    EXPECT_EQ(parent.GetChildCount(), 2);
    EXPECT_EQ(parent.GetChild(0), &first);
    // The gap closes on removal: the last child moves from index 2 to 1, so an index kept from
    // before a removal may be out of date.
    EXPECT_EQ(parent.GetChild(1), &last);
    EXPECT_FALSE(middle.HasParent());
    EXPECT_WEXASSERT(middle.GetParent(), "m_Parent!=0");
    EXPECT_WEXASSERT(parent.GetChild(2), "a_Index>=0 && a_Index<GetChildCount()");
    EXPECT_WEXASSERT(parent.GetChildIndex(&middle), "a_Child->m_Parent==this");
    // "linked 1" shows that the child still had its parent when the removal hook ran; the link is
    // cut after the hook.
    EXPECT_EQ(parent.m_Calls,
              (std::vector<std::string>{"add child Body#1", "add child Light#2", "add child Sprite#3",
                                        "remove child Light#2 (linked 1)"}));
}

TEST_F(ZephParentChildTest, ADeletedChildEmptiesTheParentsMemberAfterTheHookRan)
{
    CZephTestGO* parent = Add(new CZephTestGO("Enemy#0"));
    CZephGO* body = nullptr;
    CZephTestGO* child = Add(new CZephTestGO("Body#1"));
    body = child;
    // The parent keeps the address of body, so that variable has to live as long as the link does.
    // It already points to the child here, which AddChild accepts just like null.
    parent->AddChild(child, &body);
    EXPECT_EQ(body, child);

    SwitchOn(GET_GLOBAL_SETTING_DebugParentChild());
    CWexTraceCapture capture;
    // The object leaves its owner's list before it is deleted; the parent link is still there and
    // is undone by the destructor.
    m_Owner->RemoveGameObject(child);
    delete child;
    EXPECT_EQ(body, nullptr);
    EXPECT_EQ(parent->GetChildCount(), 0);
    EXPECT_EQ(parent->m_Calls.back(), "remove child Body#1 (linked 1)");
    EXPECT_NE(capture.Text().find("CZephGO::~CZephGO(): child Body#1 removes itself from parent Enemy#0"),
              std::string::npos);
}

TEST_F(ZephParentChildTest, ADeletedParentLeavesItsChildrenAliveWithoutParent)
{
    CZephTestGO* parent = Add(new CZephTestGO("Fairy#0"));
    CZephGO* lightMember = nullptr;
    CZephTestGO* light = Add(new CZephTestGO("Light#1"));
    CZephTestGO* sprite = Add(new CZephTestGO("Sprite#2"));
    parent->AddChild(light, &lightMember);
    parent->AddChild(sprite);

    m_Owner->RemoveGameObject(parent);
    delete parent;
    for (CZephTestGO* child : {light, sprite})
    {
        EXPECT_FALSE(child->HasParent());
        // Losing the parent does not take the children out of the sub-level they were added to.
        EXPECT_TRUE(child->TestSubLevel());
    }
    // The parent's own member is gone with it; each child may join another parent.
    CZephTestGO other("Fairy#3");
    for (CZephTestGO* child : {light, sprite})
        other.AddChild(child);
    EXPECT_EQ(other.GetChildCount(), 2);
    EXPECT_EQ(light->GetParent(), &other);
    // The links are undone by hand before the local parent goes out of scope, while the children
    // live on in the fixture.
    for (CZephTestGO* child : {light, sprite})
        other.RemoveChild(child);
}

TEST_F(ZephParentChildTest, BrokenLinksFailBeforeAnyChange)
{
    CZephTestGO parent("Enemy#0");
    CZephTestGO other("Enemy#1");
    CZephTestGO child("Body#2");
    CZephTestGO stranger("Body#3");
    CZephGO* member = &stranger;
    EXPECT_WEXASSERT(parent.AddChild(nullptr), "a_Child != 0");
    // The member already points to another object, and linking would overwrite it, so the call is
    // refused with child and parent unchanged.
    EXPECT_WEXASSERT(parent.AddChild(&child, &member),
                     "((*a_ParentMember)==0) || ((*a_ParentMember)==a_Child)");
    EXPECT_FALSE(child.HasParent());
    EXPECT_EQ(parent.GetChildCount(), 0);

    CZephGO* body = &child;
    parent.AddChild(&child, &body);
    EXPECT_WEXASSERT(other.AddChild(&child), "a_Child->m_Parent == 0");
    EXPECT_WEXASSERT(other.RemoveChild(&child), "a_Child->m_Parent == this");
    // Pointing the member elsewhere breaks the pairing on purpose. The removal then fails before
    // it changes anything, and the child is still at index 0.
    body = &stranger;
    EXPECT_WEXASSERT(
        parent.RemoveChild(&child),
        "(*(a_Child->m_ParentMemberToChild)==0) || (*(a_Child->m_ParentMemberToChild)==a_Child)");
    EXPECT_EQ(parent.GetChild(0), &child);
    // Null is the other value that a removal accepts, so the link can now be taken apart.
    body = nullptr;
    parent.RemoveChild(&child);
    EXPECT_EQ(parent.GetChildCount(), 0);
}

TEST_F(ZephParentChildTest, HooksCannotChangeTheChildrenOfTheirObject)
{
    CZephTestGO parent("Enemy#0");
    CZephTestGO child("Body#1");
    CZephTestGO late("Body#2");
    // The hook runs inside AddChild, while the children are locked, so its own nested AddChild
    // fails.
    parent.m_OnHook = [&] { parent.AddChild(&late); };
    EXPECT_WEXASSERT(parent.AddChild(&child), "! m_ChildrenLocked");
    // RemoveChild runs the hook too, so it is cleared first. That the child can then be removed
    // and another added shows that the failure left the child linked and the lock released.
    parent.m_OnHook = nullptr;
    parent.RemoveChild(&child);
    parent.AddChild(&late);
    parent.RemoveChild(&late);
}
