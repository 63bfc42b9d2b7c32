/*
 * Tests the registry of procedures that free global objects when a program ends. Registering makes
 * a procedure known, adding puts it in line to be called, and Finalize calls the added ones,
 * newest first, and drops the registry. The small free procedures record their letters in one
 * shared vector, so the tests can compare the order of the calls.
 */
#include "BaseLibTest.h"

#include "Finalize.h"

#include <stdexcept>

namespace
{
// The registry takes plain functions, which cannot capture anything, so the record has to be
// global.
std::vector<std::string> MODULE_Freed;

void FreeA()
{
    MODULE_Freed.push_back("A");
}
void FreeB()
{
    MODULE_Freed.push_back("B");
}
void FreeC()
{
    MODULE_Freed.push_back("C");
}
void FreeRaising()
{
    throw vcl::Exception("cannot free");
}

class BaseLibFinalization : public BaseLibTest
{
protected:
    void SetUp() override
    {
        BaseLibTest::SetUp();
        // The vector outlives each test, so letters from an earlier one have to be removed.
        MODULE_Freed.clear();
    }
};

TEST_F(BaseLibFinalization, FinalizeFreesCreatedObjectsNewestFirstAndSkipsTheRest)
{
    TFinalizationList* registry = TFinalizationList::GetFinalizationList();
    EXPECT_EQ(TFinalizationList::GetFinalizationList(), registry);
    registry->RegisterFinalizeProcedure(FreeA);
    registry->RegisterFinalizeProcedure(FreeB);
    registry->RegisterFinalizeProcedure(FreeC);
    // The order of adding counts, not that of registering: C and then A are added, so A is freed
    // first. B is registered but not added, and is left out.
    registry->AddFinalizeProcedure(FreeC);
    registry->AddFinalizeProcedure(FreeA);
    TFinalizationList::Finalize();
    EXPECT_EQ(MODULE_Freed, (std::vector<std::string>{"A", "C"}));
    TFinalizationList::Finalize();
    EXPECT_EQ(MODULE_Freed.size(), 2u);
    // Asking for the list after Finalize gives a new, empty one.
    EXPECT_EQ(TFinalizationList::GetFinalizationList()->GetCount(), 0);
}

TEST_F(BaseLibFinalization, ActivationRegistersOnFirstUseAndRefusesSecondActivation)
{
    // Activating registers and adds in one call, so no registration is needed first.
    ActivateFinalizeProcedure(FreeB);
    ActivateFinalizeProcedure(FreeA);
    const std::string hint = "This address can be used to find the procedure.\r\n"
                             "Look the address up in the map file of the program.\r\n";
    const std::string address = vcl::Format("%p", reinterpret_cast<const void*>(FreeA));
    EXPECT_ASSERTION(ActivateFinalizeProcedure(FreeA),
                     "TFinalizationList.AddFinalizeProcedure: Finalization procedure (" + address +
                         ") is already added to finalizationlist.\r\n" + hint);
    const std::string addressC = vcl::Format("%p", reinterpret_cast<const void*>(FreeC));
    EXPECT_ASSERTION(TFinalizationList::GetFinalizationList()->AddFinalizeProcedure(FreeC),
                     "TFinalizationList.AddFinalizeProcedure: Finalization procedure (" + addressC +
                         ") should be registered.\r\n" + hint);
    TFinalizationList::Finalize();
    EXPECT_EQ(MODULE_Freed, (std::vector<std::string>{"A", "B"}));
}

TEST_F(BaseLibFinalization, FinalizeWithoutRegistryCreatesNone)
{
    TFinalizationList::Finalize();
    TFinalizationList::Finalize();
    EXPECT_TRUE(MODULE_Freed.empty());
}

TEST_F(BaseLibFinalization, RaisingFreeProcedureStopsFinalizationAndKeepsTheRegistry)
{
    ActivateFinalizeProcedure(FreeA);
    ActivateFinalizeProcedure(FreeRaising);
    ActivateFinalizeProcedure(FreeB);
    TFinalizationList* registry = TFinalizationList::GetFinalizationList();
    // B is the newest and is freed before the raising procedure stops the run. That one and A
    // remain, hence the count of 2, and a second Finalize raises again without freeing B twice.
    EXPECT_MESSAGE(TFinalizationList::Finalize(), vcl::Exception,
                   "cannot free <TFinalizationList.Finalize: Error during freeing all instances.>");
    EXPECT_EQ(MODULE_Freed, (std::vector<std::string>{"B"}));
    EXPECT_EQ(TFinalizationList::GetFinalizationList(), registry);
    EXPECT_EQ(registry->GetCount(), 2);
    EXPECT_THROW(TFinalizationList::Finalize(), vcl::Exception);
    EXPECT_EQ(MODULE_Freed, (std::vector<std::string>{"B"}));
    // Another Finalize would only raise again, so Discard is used to get rid of the two entries
    // left.
    TFinalizationList::Discard();
}

TEST_F(BaseLibFinalization, OnlyTheGlobalRegistryRefusesPlainDestruction)
{
    auto* local = new TFinalizationList();
    local->RegisterFinalizeProcedure(FreeA);
    local->AddFinalizeProcedure(FreeA);
    // Deleting a local list does not call what was added to it: FreeA leaves no letter.
    EXPECT_NO_THROW(delete local);
    EXPECT_TRUE(MODULE_Freed.empty());

    TFinalizationList* global = TFinalizationList::GetFinalizationList();
    EXPECT_ASSERTION(delete global,
                     "TFinalizationList.Destroy: Use class procedure Finalize instead of Destroy");
    EXPECT_NE(TFinalizationList::GetFinalizationList(), nullptr);
}
} // namespace
