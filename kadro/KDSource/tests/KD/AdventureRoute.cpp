/*
 * Turns a route's text into stretches and back. ParseRoute goes line by line: a state name as the
 * first word opens a stretch, and any other line adds to the stretch opened last, through the
 * helper its first word picks. The helpers fill that stretch in place and hand back a fault text,
 * to which ParseRoute adds the line number before it gives up at the first fault. FormatRoute
 * writes the same grammar, so a parsed route survives the round trip. The tables of states,
 * figures and actions decide which words the parser accepts.
 */
#include "AdventureRoute.h"

#include "ZephGame.h"

#include "dinput/DirectInput.h"

#include <algorithm>
#include <sstream>

namespace kd_game_test
{
namespace
{
// Searched in both directions, so numbers and names must each be unique. ParseRoute looks here
// before it tries "expect", "shows" and "within", so a state with one of those names would hide
// that keyword.
const std::vector<std::pair<int, std::string>> STATE_NAMES = {
    {GS_NONE, "none"},       {GS_LOADING, "loading"}, {GS_INTRO, "intro"}, {GS_GAME, "play"},
    {GS_RESULTS, "results"}, {GS_MENU, "menu"},       {GS_PAUSE, "pause"}, {GS_RESTART, "retry"}};

std::string Fault(int a_Line, const std::string& a_Text)
{
    return "line " + std::to_string(a_Line) + ": " + a_Text;
}

bool ParseFrame(const std::string& a_Word, int& a_Frame)
{
    // Nine digits at most keep the value at 999999999 or less, which fits a 32-bit int, so
    // std::stoi cannot throw. Allowing digits only also refuses a sign, as in "-3".
    if (a_Word.empty() || a_Word.size() > 9 || a_Word.find_first_not_of("0123456789") != std::string::npos)
        return false;
    a_Frame = std::stoi(a_Word);
    return true;
}

// "120 +MoveForward -Jump": the steps at one frame, in a stretch whose frames only grow.
bool ParseSteps(std::istringstream& a_Words, const std::string& a_FrameWord, SRouteStretch& a_Stretch,
                std::string& a_Fault)
{
    int frame = 0;
    if (!ParseFrame(a_FrameWord, frame))
        return (a_Fault = "\"" + a_FrameWord + "\" is no frame number"), false;
    // An equal frame is allowed, so the steps of one frame may be spread over several lines. The
    // steps stay sorted by frame.
    if (!a_Stretch.m_Steps.empty() && frame < a_Stretch.m_Steps.back().m_Frame)
        return (a_Fault = "frame " + a_FrameWord + " comes before the frame above it"), false;
    std::string word;
    bool any = false;
    while (a_Words >> word)
    {
        // A word read with >> has at least one character, so substr(1) is valid. A lone "+" leaves
        // an empty action, which has no key and is refused below.
        const std::string action = word.substr(1);
        if ((word[0] != '+' && word[0] != '-') || RouteActionKey(action) == 0)
            return (a_Fault = "\"" + word + "\" is no +Action or -Action"), false;
        a_Stretch.m_Steps.push_back({frame, action, word[0] == '+'});
        any = true;
    }
    if (!any)
        a_Fault = "frame " + a_FrameWord + " without actions";
    return any;
}

// "Key=Value" words into a_Add(key, value); false with a fault at a malformed word or none.
template <typename TAdd>
bool ParsePairs(std::istringstream& a_Words, const std::string& a_Line, std::string& a_Fault, TAdd a_Add)
{
    std::string pair;
    bool any = false;
    while (a_Words >> pair)
    {
        // Only the first "=" splits, so a value may hold further ones or be empty: "Score=" gives
        // the key "Score" and an empty text. An "=" in front leaves no key and is a fault.
        const size_t equals = pair.find('=');
        if (equals == std::string::npos || equals == 0)
            return (a_Fault = "\"" + pair + "\" is no Key=Value"), false;
        // The fault speaks of the results screen because only ParseShown's a_Add can refuse a key;
        // the one of ParseExpectations takes them all.
        if (!a_Add(pair.substr(0, equals), pair.substr(equals + 1)))
            return (a_Fault = "\"" + pair.substr(0, equals) + "\" is no figure of the results screen"), false;
        any = true;
    }
    if (!any)
        a_Fault = a_Line + " without Key=Value";
    return any;
}

// "expect SubLevel1_2 Score=15 Life=3".
bool ParseExpectations(std::istringstream& a_Words, SRouteStretch& a_Stretch, std::string& a_Fault)
{
    std::string section;
    if (!(a_Words >> section))
        return (a_Fault = "expect without a section"), false;
    return ParsePairs(a_Words, "expect " + section, a_Fault,
                      [&](const std::string& a_Key, const std::string& a_Value)
                      {
                          // The section is repeated in each expectation, which lets FormatRoute
                          // gather neighbours of one section on a line again.
                          a_Stretch.m_Expectations.push_back({section, a_Key, a_Value});
                          return true;
                      });
}

// "shows Enemies=2/3 Bonus=0".
bool ParseShown(std::istringstream& a_Words, SRouteStretch& a_Stretch, std::string& a_Fault)
{
    const std::vector<std::string>& figures = RouteShownFigures();
    return ParsePairs(a_Words, "shows", a_Fault,
                      [&](const std::string& a_Figure, const std::string& a_Value)
                      {
                          if (std::find(figures.begin(), figures.end(), a_Figure) == figures.end())
                              return false;
                          a_Stretch.m_Shown.push_back({a_Figure, a_Value});
                          return true;
                      });
}

// "within 60".
bool ParseWithin(std::istringstream& a_Words, SRouteStretch& a_Stretch, std::string& a_Fault)
{
    std::string word;
    std::string rest;
    // The last read must fail, as a second word is a fault. Since ParseFrame takes no sign, a
    // route cannot name -1, which stays the mark for no limit.
    if (!(a_Words >> word) || !ParseFrame(word, a_Stretch.m_Within) || (a_Words >> rest))
        return (a_Fault = "within takes one number of frames"), false;
    return true;
}
} // namespace

std::optional<SRoute> ParseRoute(const std::string& a_Text, std::string& a_Error)
{
    SRoute route;
    std::istringstream lines(a_Text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        // Without a "#", find gives npos and substr keeps the whole line. The "\r" of a Windows
        // line end counts as white space for >> and drops out with the other blanks.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string first;
        if (!(words >> first))
            continue;
        std::string fault;
        if (RouteStateNumber(first) != -1)
        {
            SRouteStretch stretch;
            stretch.m_State = first;
            std::string rest;
            if (!(words >> stretch.m_SubLevel) || (words >> rest))
                return (a_Error = Fault(number, "a stretch names its state and one sub level")), std::nullopt;
            route.m_Stretches.push_back(stretch);
            continue;
        }
        if (route.m_Stretches.empty())
            return (a_Error = Fault(number, "\"" + first + "\" before the first stretch")), std::nullopt;
        // Fetched anew for each line, because adding a stretch may move the ones already in the
        // vector.
        SRouteStretch& stretch = route.m_Stretches.back();
        bool parsed = false;
        // Whatever is no keyword is taken for a frame number, so a misspelt "expekt" is reported
        // as no frame number.
        if (first == "expect")
            parsed = ParseExpectations(words, stretch, fault);
        else if (first == "shows")
            parsed = ParseShown(words, stretch, fault);
        else if (first == "within")
            parsed = ParseWithin(words, stretch, fault);
        else
            parsed = ParseSteps(words, first, stretch, fault);
        if (!parsed)
            return (a_Error = Fault(number, fault)), std::nullopt;
    }
    if (route.m_Stretches.empty())
        return (a_Error = "the route has no stretch"), std::nullopt;
    return route;
}

std::string FormatRoute(const SRoute& a_Route, const std::string& a_Comment)
{
    std::ostringstream text;
    std::istringstream comment(a_Comment);
    // Each line of the comment gets its own "#", otherwise its second line would be read as part
    // of the route.
    for (std::string line; std::getline(comment, line);)
        text << "# " << line << "\n";
    for (const SRouteStretch& stretch : a_Route.m_Stretches)
    {
        text << stretch.m_State << " " << stretch.m_SubLevel << "\n";
        for (size_t i = 0; i < stretch.m_Steps.size(); ++i)
        {
            const SRouteStep& step = stretch.m_Steps[i];
            // A new line starts only where the frame changes: steps at 0, 120, 120 and 121 give
            // three lines, the middle one with two actions.
            if (i == 0 || stretch.m_Steps[i - 1].m_Frame != step.m_Frame)
                text << (i == 0 ? "" : "\n") << step.m_Frame;
            text << " " << (step.m_Down ? "+" : "-") << step.m_Action;
        }
        if (!stretch.m_Steps.empty())
            text << "\n";
        for (size_t i = 0; i < stretch.m_Expectations.size(); ++i)
        {
            const SRouteExpectation& expectation = stretch.m_Expectations[i];
            // Only neighbours share a line. Sections A, B, A give three lines, which keeps the
            // order that comparing two routes depends on.
            if (i == 0 || stretch.m_Expectations[i - 1].m_Section != expectation.m_Section)
                text << (i == 0 ? "" : "\n") << "expect " << expectation.m_Section;
            text << " " << expectation.m_Key << "=" << expectation.m_Value;
        }
        if (!stretch.m_Expectations.empty())
            text << "\n";
        if (!stretch.m_Shown.empty())
        {
            text << "shows";
            for (const SRouteShown& shown : stretch.m_Shown)
                text << " " << shown.m_Figure << "=" << shown.m_Value;
            text << "\n";
        }
        // 0 is a limit too, a stretch that ends with its last step, so only the negative default
        // is left out.
        if (stretch.m_Within >= 0)
            text << "within " << stretch.m_Within << "\n";
    }
    return text.str();
}

std::string RouteStateName(int a_State)
{
    for (const auto& [number, name] : STATE_NAMES)
        if (number == a_State)
            return name;
    // A number outside the table still gets a readable text, but RouteStateNumber answers -1 for
    // it.
    return "state" + std::to_string(a_State);
}

int RouteStateNumber(const std::string& a_Name)
{
    for (const auto& [number, name] : STATE_NAMES)
        if (name == a_Name)
            return number;
    return -1;
}

const std::vector<std::string>& RouteShownFigures()
{
    static const std::vector<std::string> figures = {"Potions", "MoneyBags",     "Enemies",  "Secrets",
                                                     "Bonus",   "PreviousTotal", "NewTotal", "Score"};
    return figures;
}

// Stepping aside is Walk held with a turn key, as the menu binds it ("Shift+Left").
const std::vector<std::pair<std::string, int>>& RouteActionKeys()
{
    static const std::vector<std::pair<std::string, int>> keys = {
        {"MoveForward", DIK_UP}, {"MoveBack", DIK_DOWN}, {"TurnLeft", DIK_LEFT}, {"TurnRight", DIK_RIGHT},
        {"Jump", DIK_SPACE},     {"Fire", DIK_LCONTROL}, {"Walk", DIK_LSHIFT},   {"LookUp", DIK_PRIOR},
        {"LookDown", DIK_NEXT},  {"Menu", DIK_ESCAPE}};
    return keys;
}

int RouteActionKey(const std::string& a_Action)
{
    for (const auto& [action, key] : RouteActionKeys())
        if (action == a_Action)
            return key;
    // DirectInput's key codes start at 1, so 0 is free to mean no such action.
    return 0;
}
} // namespace kd_game_test
