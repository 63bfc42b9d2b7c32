/*
 * Exercises the shared base classes for player properties and player input through minimal
 * subclasses, without a level or a player. The properties part covers the key item set, its
 * refusal of empty names, and god mode. The input part checks the neutral defaults and that
 * SetAngles hands its roll to SetRoll, which the recording subclass stores.
 */
#include "ZephPlayerGameProperties.h"
#include "ZephPlayerInput.h"
#include "ZephTest.h"

#include <string>
#include <vector>

namespace
{
// The framework's part alone: the game's operations do nothing.
class CTestProperties : public CZephPlayerGameProperties
{
public:
    void DoGiveAll() override {}
    void DoGiveAllButKeys() override {}
    void Save(const SubLevelPointer&) override {}
    void Load(const SubLevelPointer&) override {}
    void DoOnSubLevelChange(const SubLevelPointer&, const SubLevelPointer&) override {}
    void DoOnRender() override {}
    bool AddHealth(float, int, bool) override { return false; }
    bool IsDead() const override { return false; }
    float GetHealth() const override { return 0.0f; }
    void RestoreHealth() override {}
    void EnableWeapons(bool) override {}
    void LooseAllWeapons() override {}

    // Copies the items by index, so the tests compare both content and order.
    std::vector<std::string> KeyItems() const
    {
        std::vector<std::string> names;
        for (int index = 0; index < GetKeyItemCount(); ++index)
            names.push_back(GetKeyItem(index));
        return names;
    }
};

// An input that only records the roll it is given.
class CRollInput : public CZephPlayerInput
{
public:
    CZephPlayerInput* Clone() const override { return new CRollInput(*this); }
    bool Reset() override { return false; }
    bool ReadInput() override { return false; }
    void SetRoll(float a_Roll) override { m_Rolls.push_back(a_Roll); }

    std::vector<float> m_Rolls;
};

using ZephPlayerGamePropertiesTest = CZephTest;
using ZephPlayerInputTest = CZephTest;
} // namespace

TEST_F(ZephPlayerGamePropertiesTest, KeyItemsAreOneSortedSetWithoutRegardToCase)
{
    CTestProperties properties;
    EXPECT_FALSE(properties.HasKeyItem("RedKey")) << "a new player holds nothing";

    EXPECT_TRUE(properties.GiveKeyItem("RedKey"));
    EXPECT_FALSE(properties.GiveKeyItem("redkey"));
    EXPECT_TRUE(properties.HasKeyItem("REDKEY"));
    EXPECT_EQ(properties.KeyItems(), std::vector<std::string>{"RedKey"}) << "spelt as first given";

    for (const char* name : {"c", "a", "B"})
        EXPECT_TRUE(properties.GiveKeyItem(name));
    // The order ignores case: a comparison by character code would put "B" and "RedKey" before
    // "a".
    EXPECT_EQ(properties.KeyItems(), (std::vector<std::string>{"a", "B", "c", "RedKey"}));
    for (const char* name : {"A", "b", "C", "redKEY"})
        EXPECT_TRUE(properties.HasKeyItem(name)) << name;
    // A part of a name, a longer name and one with a leading blank do not match; apart from case
    // the whole name must agree.
    for (const char* name : {"d", "Red", "RedKeys", " a"})
        EXPECT_FALSE(properties.HasKeyItem(name)) << name;
}

TEST_F(ZephPlayerGamePropertiesTest, AnEmptyKeyItemNameFails)
{
    CTestProperties properties;
    try
    {
        properties.GiveKeyItem("");
        // Reached only if no assertion was thrown; without it a missing check would pass
        // unnoticed.
        ADD_FAILURE() << "no assertion";
    }
    catch (const CWexTestAssertion& assertion)
    {
        EXPECT_EQ(assertion.GetExpression(), "(a_KeyItemName != \"\")");
        EXPECT_EQ(assertion.GetMessage(),
                  "CZephGameProperties::GiveKeyItem : Key items must have a valid name");
    }
    try
    {
        properties.HasKeyItem("");
        ADD_FAILURE() << "no assertion";
    }
    catch (const CWexTestAssertion& assertion)
    {
        EXPECT_EQ(assertion.GetExpression(), "(a_KeyItemName != \"\")");
        EXPECT_EQ(assertion.GetMessage(),
                  "CZephGameProperties::HasKeyItem : Key items must have a valid name");
    }
    // The refused call must not leave an empty item behind.
    EXPECT_EQ(properties.GetKeyItemCount(), 0);
}

TEST_F(ZephPlayerGamePropertiesTest, GodMode)
{
    CTestProperties properties;
    EXPECT_FALSE(properties.GetGodMode());
    // SetGodMode returns true whether it switches on or off, so its result is not the new state.
    // ToggleGodMode does return the new state: true when it goes on, false when it goes off.
    EXPECT_TRUE(properties.SetGodMode(false));
    EXPECT_FALSE(properties.GetGodMode());
    EXPECT_TRUE(properties.ToggleGodMode());
    EXPECT_TRUE(properties.GetGodMode());
    EXPECT_FALSE(properties.ToggleGodMode());
    EXPECT_TRUE(properties.SetGodMode(true));
    EXPECT_TRUE(properties.GetGodMode());
}

TEST_F(ZephPlayerInputTest, TheBaseWantsNothingAndPassesTheRollOn)
{
    CRollInput input;
    // CRollInput overrides none of the queries made through this reference, so the answers are
    // those of the base class.
    const CZephPlayerInput& base = input;
    for (const kyVec3d& vector : {base.GetMovement(), base.GetAngles()})
    {
        EXPECT_EQ(vector.X, 0.0f);
        EXPECT_EQ(vector.Y, 0.0f);
        EXPECT_EQ(vector.Z, 0.0f);
    }
    input.AddHeading(1.0f);
    input.SetHeadingFromClock(3.0f);
    EXPECT_EQ(base.GetAngles().Y, 0.0f) << "the base keeps no heading";
    EXPECT_FALSE(base.UseSecondSpeeds());
    EXPECT_FALSE(base.WantsToJump());
    EXPECT_FALSE(base.IsMoving());

    input.SetAngles(0.25f, kyVec3d{1.0f, 2.0f, 3.0f});
    // Exactly one entry: SetAngles passes the roll on once, and the angle vector does not reach
    // SetRoll.
    EXPECT_EQ(input.m_Rolls, std::vector<float>{0.25f});
}
