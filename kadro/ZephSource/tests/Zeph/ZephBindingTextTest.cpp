/*
 * Checks how binding text is turned into key combinations and back, and how two combinations
 * compare. SplitBindings and ParseBinding produce combinations of integer key codes, and Codes
 * copies a list of them into plain vectors so that a mismatch prints readable numbers. Combination
 * works the other way and builds the input for the writing and comparing tests.
 */
#include "ZephInputTest.h"

#include "WexTraceCapture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ZephBindingTextTest = CZephInputTest;

namespace
{
// The outer order is that of the combinations and the inner order that of their keys, so matching
// the result checks both. An empty combination stays as an empty inner vector.
std::vector<std::vector<int>> Codes(const CWexList<CZephKeyCombination>& a_Combinations)
{
    std::vector<std::vector<int>> codes;
    for (const CZephKeyCombination& combination : a_Combinations)
        codes.emplace_back(combination.begin(), combination.end());
    return codes;
}

CZephKeyCombination Combination(std::initializer_list<int> a_Codes)
{
    CZephKeyCombination combination;
    for (const int code : a_Codes)
        combination.Add(code);
    return combination;
}
} // namespace

TEST_F(ZephBindingTextTest, TextsAreReadLeniently)
{
    struct Case
    {
        const char* text;
        std::vector<std::vector<int>> codes;
    };
    // Commas part combinations, while plus signs and spaces part keys, and a run of separators
    // counts once. "Control,,,LeftMouse," therefore gives two combinations, and its last comma
    // adds no empty third one. Empty text still gives one combination, without keys.
    const Case cases[] = {
        {"Alt+Left", {{18, 37}}},
        {"alt left", {{18, 37}}},
        {"Alt+ +Left", {{18, 37}}},
        {"Control,LeftMouse", {{17}, {1}}},
        {"Control,,,LeftMouse,", {{17}, {1}}},
        {"Shift+A,Alt+Left+Up", {{16, 65}, {18, 37, 38}}},
        {",A", {{}, {65}}}, // a leading comma gives an empty first combination
        {"", {{}}},
        {"Plus+Minus+;", {{187, 189, 186}}},
    };
    for (const Case& test : cases)
        EXPECT_THAT(Codes(CZephInputActions::SplitBindings(test.text)), ElementsAreArray(test.codes))
            << test.text;
}

TEST_F(ZephBindingTextTest, ALeadingKeySeparatorOrAnUnknownNameIsReportedAsAKeyNeverDown)
{
    RecordAssertions();
    CWexTraceCapture capture;
    const CZephKeyCombination combination = CZephInputActions::ParseBinding(" Shift+Bogus");
    // The leading space ends an empty name, which becomes -1, then Shift gives 16 and Bogus gives
    // -1. Unknown names keep their place in the order.
    EXPECT_THAT(std::vector<int>(combination.begin(), combination.end()), ElementsAre(-1, 16, -1));
    EXPECT_THAT(Codes(CZephInputActions::SplitBindings("+A,B")),
                ElementsAre(ElementsAre(-1, 65), ElementsAre(66)))
        << "a combination keeps its unknown key";
    EXPECT_TRUE(RecordedAssertions().empty()) << "settings text is outside data";
    EXPECT_THAT(capture.Lines(),
                ElementsAre("WARNING!! No such key ''.\n", "WARNING!! No such key 'Bogus'.\n",
                            "WARNING!! No such key ''.\n"));
}

TEST_F(ZephBindingTextTest, TextsAreWrittenPlainOrForDisplay)
{
    CZephInputAction action("Fire");
    EXPECT_EQ(CZephInputActions::GetKeyText(action, false), "") << "no combinations";
    action.m_Bindings.Add(Combination({17}));
    action.m_Bindings.Add(Combination({1}));
    action.m_Bindings.Add(Combination({18, 37, 32}));
    EXPECT_EQ(CZephInputActions::GetKeyText(action, false), "Control,LeftMouse,Alt+Left+Space");
    // The display form changes only the mouse name here; Control, Alt, Left and Space read the
    // same in both forms.
    EXPECT_EQ(CZephInputActions::GetKeyText(action, true), "Control,LeftMousebutton,Alt+Left+Space");
    EXPECT_EQ(CZephInputActions::GetBindingText(Combination({160, 65}), true), "LeftShift+A");
}

TEST_F(ZephBindingTextTest, CombinationsCompareAsSetsOfKeys)
{
    struct Case
    {
        std::initializer_list<int> first;
        std::initializer_list<int> second;
        bool same;
        bool properSubset;
    };
    // Order does not matter, so {18, 37} equals {37, 18}. Equal sets are not proper subsets of
    // each other, but an empty combination is a proper subset of {65}.
    const Case cases[] = {
        {{18, 37}, {37, 18}, true, false},
        {{37}, {18, 37}, false, true},
        {{18, 37}, {37}, false, false},
        {{65}, {16, 66}, false, false},
        {{16, 65}, {16, 65, 17}, false, true},
        {{}, {65}, false, true},
        {{65}, {65}, true, false},
        {{16, 65}, {16, 66}, false, false},
    };
    for (const Case& test : cases)
    {
        const CZephKeyCombination first = Combination(test.first);
        const CZephKeyCombination second = Combination(test.second);
        EXPECT_EQ(CZephInputActions::HasSameKeys(first, second), test.same);
        EXPECT_EQ(CZephInputActions::IsProperSubset(first, second), test.properSubset);
    }
}
