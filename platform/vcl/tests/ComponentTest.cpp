/*
 * Checks how components own each other: an owner lists what it owns, destroys it along with
 * itself, and passes on arrivals and departures through Notification. Two helper components make
 * this visible. One writes its destruction and the notifications it hears to a log shared by a
 * whole test, so the order can be compared as a list of strings; the other looks at its owner's
 * state from its own destructor. Owned components are made with new and left to their owner to
 * free.
 */
#include "vcl/Component.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace
{
using vcl::TComponent;
using vcl::TOperation;

// Records its own destruction and every notification it hears, as "name:insert:other".
class TRecorder : public TComponent
{
public:
    TRecorder(TComponent* a_Owner, std::string a_Name, std::vector<std::string>& a_Log)
        : TComponent(a_Owner), m_Log(a_Log)
    {
        SetName(std::move(a_Name));
    }
    // Destructors are noexcept unless told otherwise; without noexcept(false) the throw below
    // would end the program instead of reaching the test.
    ~TRecorder() noexcept(false) override
    {
        m_Log.push_back("~" + Name());
        if (m_Fails)
        {
            throw vcl::Exception("failed " + Name());
        }
    }
    void SetFails() { m_Fails = true; }

protected:
    void Notification(TComponent* a_Component, TOperation a_Operation) override
    {
        // Logged before the call to the base class, so the entry stands ahead of anything that
        // call may set off.
        m_Log.push_back(Name() + (a_Operation == TOperation::opInsert ? ":insert:" : ":remove:") +
                        a_Component->Name());
        TComponent::Notification(a_Component, a_Operation);
    }

private:
    // Refers to the test's own vector, which has to outlive every recorder because the destructor
    // still writes to it.
    std::vector<std::string>& m_Log;
    bool m_Fails = false;
};

TEST(Component, OwnerListsWhatItOwnsAndFindsByNameWithoutCase)
{
    TComponent owner(nullptr);
    auto* first = new TComponent(&owner);
    first->SetName("btnReqOk");
    auto* second = new TComponent(&owner);

    EXPECT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.Components(0), first);
    EXPECT_EQ(owner.Components(1), second);
    // An index past the end or below zero gives null; it does not raise.
    EXPECT_EQ(owner.Components(2), nullptr);
    EXPECT_EQ(owner.Components(-1), nullptr);
    EXPECT_EQ(second->Owner(), &owner);
    EXPECT_EQ(owner.FindComponent("BTNREQOK"), first);
    EXPECT_EQ(owner.FindComponent(""), nullptr);
    EXPECT_EQ(owner.FindComponent("btnReqCancel"), nullptr);
}

TEST(Component, OwnerDestroysOwnedLastFirstAndOwnedHearOfEachRemoval)
{
    std::vector<std::string> log;
    auto* owner = new TRecorder(nullptr, "owner", log);
    new TRecorder(owner, "a", log);
    new TRecorder(owner, "b", log);
    // Names are given after construction, so inserts report a nameless newcomer.
    EXPECT_EQ(log, (std::vector<std::string>{"owner:insert:", "owner:insert:", "a:insert:"}));
    log.clear();

    delete owner;

    // The owner's destructor body runs before the base class frees the owned ones, so ~owner comes
    // first. By then its override is gone and virtual calls reach the base version, which is why
    // no owner:remove lines follow. Of the owned, b goes first and a still hears of it.
    EXPECT_EQ(log, (std::vector<std::string>{"~owner", "~b", "a:remove:b", "~a"}));
}

TEST(Component, DestroyedComponentLeavesItsOwnerAndTheOthersHearOfIt)
{
    std::vector<std::string> log;
    TRecorder owner(nullptr, "owner", log);
    auto* a = new TRecorder(&owner, "a", log);
    new TRecorder(&owner, "b", log);
    log.clear();

    delete a;

    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0)->Name(), "b");
    // The owner is alive this time, so it hears of the removal, and before b does; a is not told
    // of its own.
    EXPECT_EQ(log, (std::vector<std::string>{"~a", "owner:remove:a", "b:remove:a"}));
}

TEST(Component, InsertingIntoAnotherOwnerLeavesTheFirst)
{
    TComponent first(nullptr);
    TComponent second(nullptr);
    auto* owned = new TComponent(&first);

    // The move must take the component off the first owner's list as well. Both owners are
    // destroyed at the end of the test, and if both still listed it, it would be freed twice.
    second.InsertComponent(owned);

    EXPECT_EQ(first.ComponentCount(), 0);
    EXPECT_EQ(second.ComponentCount(), 1);
    EXPECT_EQ(owned->Owner(), &second);
}

TEST(Component, FailingOwnedDestructionStillDestroysTheRestThenRaisesTheFirst)
{
    std::vector<std::string> log;
    auto* owner = new TRecorder(nullptr, "owner", log);
    new TRecorder(owner, "a", log);
    (new TRecorder(owner, "b", log))->SetFails();
    // Owned components go last first, so c is destroyed before b fails and a after it; finding
    // both in the log covers either side of the failure.
    new TRecorder(owner, "c", log);
    log.clear();

    try
    {
        delete owner;
        FAIL() << "the failure should reach the code that freed the owner";
    }
    catch (const vcl::Exception& e)
    {
        EXPECT_EQ(e.Message(), "failed b");
    }
    EXPECT_EQ(log.front(), "~owner");
    EXPECT_NE(std::find(log.begin(), log.end(), "~a"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "~c"), log.end());
}

// Notes whether its owner was marked as being destroyed when it went.
class TWatcher : public TComponent
{
public:
    TWatcher(TComponent* a_Owner, bool& a_OwnerDestroying)
        : TComponent(a_Owner), m_OwnerDestroying(a_OwnerDestroying)
    {
    }
    ~TWatcher() noexcept(false) override
    {
        // Owner() is still set here, since the base destructor has not yet run. It is used without
        // a null check, so a watcher needs an owner.
        m_OwnerDestroying = (Owner()->ComponentState() & vcl::csDestroying) != 0;
    }

private:
    bool& m_OwnerDestroying;
};

TEST(Component, DestroyingStateIsSetWhileOwnedComponentsGo)
{
    bool ownerDestroying = false;
    auto* owner = new TComponent(nullptr);
    new TWatcher(owner, ownerDestroying);
    EXPECT_EQ(owner->ComponentState() & vcl::csDestroying, 0U);

    delete owner;

    EXPECT_TRUE(ownerDestroying);
}
} // namespace
