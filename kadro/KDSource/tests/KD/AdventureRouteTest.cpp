// The recorded routes' text: what it reads, and the faults it names with their line.
#include "AdventureRoute.h"

#include "ZephGame.h"

#include <gmock/gmock.h>

namespace kd_game_test
{
namespace
{
using ::testing::HasSubstr;

// Feeds the parser one text with the liberties a hand-edited route may take: a comment with a
// Windows line end, a blank line, an indented step line and a comment behind the steps. The result
// is compared with a route built by hand, then written and parsed once more.
TEST(AdventureRouteTest, ReadsStretchesStepsAndExpectationsAndWritesTheSameRouteBack)
{
    const std::string text = "# a comment\r\n"
                             "loading SubLevel1_1\n"
                             "\n"
                             "play SubLevel1_1\n"
                             "0 +MoveForward\n"
                             "  120 -MoveForward +Jump   # jump over the pool\n"
                             "121 -Jump\n"
                             "within 60\n"
                             "results SubLevel1_1\n"
                             "80 +Jump\n"
                             "expect SubLevel1_1 Completed=1 Score=15\n"
                             "expect Level1 CurrentSubLevel=SubLevel1_1\n"
                             "shows Enemies=2/3 Bonus=0\n";
    std::string error;
    const std::optional<SRoute> route = ParseRoute(text, error);
    ASSERT_TRUE(route.has_value()) << error;
    // The two actions at frame 120 become two steps with the same frame, in the order written, and
    // the two expect lines end up in one list. The -1 stands for the stretches without a within
    // line.
    const SRoute expected = {
        {{"loading", "SubLevel1_1", {}, {}, {}, -1},
         {"play",
          "SubLevel1_1",
          {{0, "MoveForward", true}, {120, "MoveForward", false}, {120, "Jump", true}, {121, "Jump", false}},
          {},
          {},
          60},
         {"results",
          "SubLevel1_1",
          {{80, "Jump", true}},
          {{"SubLevel1_1", "Completed", "1"},
           {"SubLevel1_1", "Score", "15"},
           {"Level1", "CurrentSubLevel", "SubLevel1_1"}},
          {{"Enemies", "2/3"}, {"Bonus", "0"}},
          -1}}};
    EXPECT_EQ(*route, expected);
    // The routes are compared and not the texts, since comments, blank lines and indentation of
    // the source are not kept in SRoute.
    const std::optional<SRoute> again = ParseRoute(FormatRoute(*route, "two\nlines"), error);
    ASSERT_TRUE(again.has_value()) << error;
    EXPECT_EQ(*again, expected);
    EXPECT_THAT(FormatRoute(*route, "two\nlines"), HasSubstr("# two\n# lines\nloading SubLevel1_1\n"));
}

// Runs each faulty text through ParseRoute and looks for the fault's wording, line number included
// where a line is to blame.
TEST(AdventureRouteTest, ANamedFaultWithItsLineInPlaceOfARoute)
{
    struct SCase
    {
        const char* m_Text;
        const char* m_Fault;
    };
    const SCase cases[] = {
        {"", "no stretch"},
        {"# only a comment\n", "no stretch"},
        {"0 +MoveForward\n", "line 1: \"0\" before the first stretch"},
        {"play\n", "line 1: a stretch names its state and one sub level"},
        {"play SubLevel1_1 extra\n", "line 1: a stretch names its state and one sub level"},
        {"play SubLevel1_1\n-3 +Jump\n", "line 2: \"-3\" is no frame number"},
        {"play SubLevel1_1\n99999999999 +Jump\n", "line 2: \"99999999999\" is no frame number"},
        {"play SubLevel1_1\n10 Jump\n", "line 2: \"Jump\" is no +Action or -Action"},
        {"play SubLevel1_1\n10 +Fly\n", "line 2: \"+Fly\" is no +Action or -Action"},
        {"play SubLevel1_1\n10 +\n", "line 2: \"+\" is no +Action or -Action"},
        {"play SubLevel1_1\n10\n", "line 2: frame 10 without actions"},
        {"play SubLevel1_1\n10 +Jump\n5 -Jump\n", "line 3: frame 5 comes before the frame above it"},
        {"results SubLevel1_1\nexpect\n", "line 2: expect without a section"},
        {"results SubLevel1_1\nexpect Level1\n", "line 2: expect Level1 without Key=Value"},
        {"results SubLevel1_1\nexpect Level1 Completed\n", "line 2: \"Completed\" is no Key=Value"},
        {"results SubLevel1_1\nexpect Level1 =1\n", "line 2: \"=1\" is no Key=Value"},
        {"results SubLevel1_1\nshows\n", "line 2: shows without Key=Value"},
        {"results SubLevel1_1\nshows Enemies\n", "line 2: \"Enemies\" is no Key=Value"},
        {"results SubLevel1_1\nshows Ghosts=1/2\n", "line 2: \"Ghosts\" is no figure of the results screen"},
        {"play SubLevel1_1\nwithin\n", "line 2: within takes one number of frames"},
        {"play SubLevel1_1\nwithin -5\n", "line 2: within takes one number of frames"},
        {"play SubLevel1_1\nwithin 5 6\n", "line 2: within takes one number of frames"},
    };
    for (const SCase& test : cases)
    {
        std::string error;
        EXPECT_FALSE(ParseRoute(test.m_Text, error).has_value()) << test.m_Text;
        // The text printed on failure tells which case broke, as all of them share this loop.
        EXPECT_THAT(error, HasSubstr(test.m_Fault)) << test.m_Text;
    }
}

// Goes from name to number and back for each state, so two names sharing a number would show up
// here.
TEST(AdventureRouteTest, StateNamesAndActionKeysGoBothWays)
{
    for (const char* name : {"none", "loading", "intro", "play", "results", "menu", "pause", "retry"})
        EXPECT_EQ(RouteStateName(RouteStateNumber(name)), name);
    EXPECT_EQ(RouteStateNumber("fly"), -1);
    // Expects GS_NR_STATES to be 8, the count of names in the table and in the list above. If that
    // number changes, this line fails and both places need another look.
    EXPECT_EQ(RouteStateName(GS_NR_STATES), "state8");
    for (const auto& [action, key] : RouteActionKeys())
        EXPECT_EQ(RouteActionKey(action), key) << action;
    EXPECT_EQ(RouteActionKey("Fly"), 0);
}
} // namespace
} // namespace kd_game_test
