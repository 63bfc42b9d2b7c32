#pragma once
// A recorded route through the adventure as a text a person can read and edit: the
// stretches of the run in order (a game state on a sub level, "play SubLevel1_2"), under
// each the frames of that stretch at which actions are pressed or released
// ("120 +MoveForward -Jump", frames counted from 0 at the stretch's first presented
// frame), the player-file values that must hold once the stretch is over
// ("expect SubLevel1_2 Score=15 Life=3"), what the results screen shows as it waits
// ("shows Enemies=2/3 Bonus=0 NewTotal=25"), and how many frames after its last step
// the stretch may take to end ("within 60"). A "#" starts a comment to the line's end.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kd_game_test
{
struct SRouteStep
{
    int m_Frame = 0;
    std::string m_Action;
    bool m_Down = false;
    bool operator==(const SRouteStep&) const = default;
};

// A player-file value: section, key and the text it holds.
struct SRouteExpectation
{
    std::string m_Section;
    std::string m_Key;
    std::string m_Value;
    bool operator==(const SRouteExpectation&) const = default;
};

// A results screen's figure: "MoneyBags" (found/total) or "Bonus" (a number), and its text.
struct SRouteShown
{
    std::string m_Figure;
    std::string m_Value;
    bool operator==(const SRouteShown&) const = default;
};

struct SRouteStretch
{
    // "loading", "intro", "play" (the game state), "results", "menu", "pause", "retry".
    std::string m_State;
    std::string m_SubLevel;
    std::vector<SRouteStep> m_Steps;
    std::vector<SRouteExpectation> m_Expectations;
    std::vector<SRouteShown> m_Shown;
    // The frames the stretch may run past its last step; -1 when the route names none.
    int m_Within = -1;
    bool operator==(const SRouteStretch&) const = default;
};

struct SRoute
{
    std::vector<SRouteStretch> m_Stretches;
    bool operator==(const SRoute&) const = default;
};

// The route of a_Text, or the first fault with its line number in a_Error.
std::optional<SRoute> ParseRoute(const std::string& a_Text, std::string& a_Error);
// The text ParseRoute reads back as a_Route, after a_Comment's lines as comments.
std::string FormatRoute(const SRoute& a_Route, const std::string& a_Comment);

// The route's name of a game state number ("play" for the game state), and back; the
// number is -1 for a name of no state.
std::string RouteStateName(int a_State);
int RouteStateNumber(const std::string& a_Name);

// The results screen's figures a route can name, in the screen's order.
const std::vector<std::string>& RouteShownFigures();

// The actions a route presses and the scan code of the key a new player of the menu has
// for each one.
const std::vector<std::pair<std::string, int>>& RouteActionKeys();
// The scan code of a_Action, 0 when the route knows no such action.
int RouteActionKey(const std::string& a_Action);
} // namespace kd_game_test
