#include "AdventureRoute.h"

#include "ZephGame.h"

#include "dinput/DirectInput.h"

#include <sstream>

namespace kd_game_test
{
namespace
{
const std::vector<std::pair<int, std::string>> STATE_NAMES = {
    {GS_NONE, "none"},       {GS_LOADING, "loading"}, {GS_INTRO, "intro"}, {GS_GAME, "play"},
    {GS_RESULTS, "results"}, {GS_MENU, "menu"},       {GS_PAUSE, "pause"}, {GS_RESTART, "retry"}};

std::string Fault(int a_Line, const std::string& a_Text)
{
    return "line " + std::to_string(a_Line) + ": " + a_Text;
}

bool ParseFrame(const std::string& a_Word, int& a_Frame)
{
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
    if (!a_Stretch.m_Steps.empty() && frame < a_Stretch.m_Steps.back().m_Frame)
        return (a_Fault = "frame " + a_FrameWord + " comes before the frame above it"), false;
    std::string word;
    bool any = false;
    while (a_Words >> word)
    {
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

// "expect SubLevel1_2 Score=15 Life=3".
bool ParseExpectations(std::istringstream& a_Words, SRouteStretch& a_Stretch, std::string& a_Fault)
{
    std::string section;
    std::string pair;
    if (!(a_Words >> section))
        return (a_Fault = "expect without a section"), false;
    bool any = false;
    while (a_Words >> pair)
    {
        const size_t equals = pair.find('=');
        if (equals == std::string::npos || equals == 0)
            return (a_Fault = "\"" + pair + "\" is no Key=Value"), false;
        a_Stretch.m_Expectations.push_back({section, pair.substr(0, equals), pair.substr(equals + 1)});
        any = true;
    }
    if (!any)
        a_Fault = "expect " + section + " without Key=Value";
    return any;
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
        std::istringstream words(line.substr(0, line.find('#')));
        std::string first;
        if (!(words >> first))
            continue;
        std::string fault;
        if (RouteStateNumber(first) != -1)
        {
            SRouteStretch stretch{first, {}, {}, {}};
            std::string rest;
            if (!(words >> stretch.m_SubLevel) || (words >> rest))
                return (a_Error = Fault(number, "a stretch names its state and one sub level")), std::nullopt;
            route.m_Stretches.push_back(stretch);
            continue;
        }
        if (route.m_Stretches.empty())
            return (a_Error = Fault(number, "\"" + first + "\" before the first stretch")), std::nullopt;
        SRouteStretch& stretch = route.m_Stretches.back();
        const bool parsed = first == "expect" ? ParseExpectations(words, stretch, fault)
                                              : ParseSteps(words, first, stretch, fault);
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
    for (std::string line; std::getline(comment, line);)
        text << "# " << line << "\n";
    for (const SRouteStretch& stretch : a_Route.m_Stretches)
    {
        text << stretch.m_State << " " << stretch.m_SubLevel << "\n";
        for (size_t i = 0; i < stretch.m_Steps.size(); ++i)
        {
            const SRouteStep& step = stretch.m_Steps[i];
            if (i == 0 || stretch.m_Steps[i - 1].m_Frame != step.m_Frame)
                text << (i == 0 ? "" : "\n") << step.m_Frame;
            text << " " << (step.m_Down ? "+" : "-") << step.m_Action;
        }
        if (!stretch.m_Steps.empty())
            text << "\n";
        for (size_t i = 0; i < stretch.m_Expectations.size(); ++i)
        {
            const SRouteExpectation& expectation = stretch.m_Expectations[i];
            if (i == 0 || stretch.m_Expectations[i - 1].m_Section != expectation.m_Section)
                text << (i == 0 ? "" : "\n") << "expect " << expectation.m_Section;
            text << " " << expectation.m_Key << "=" << expectation.m_Value;
        }
        if (!stretch.m_Expectations.empty())
            text << "\n";
    }
    return text.str();
}

std::string RouteStateName(int a_State)
{
    for (const auto& [number, name] : STATE_NAMES)
        if (number == a_State)
            return name;
    return "state" + std::to_string(a_State);
}

int RouteStateNumber(const std::string& a_Name)
{
    for (const auto& [number, name] : STATE_NAMES)
        if (name == a_Name)
            return number;
    return -1;
}

const std::vector<std::pair<std::string, int>>& RouteActionKeys()
{
    static const std::vector<std::pair<std::string, int>> keys = {
        {"MoveForward", DIK_UP},  {"MoveBack", DIK_DOWN}, {"MoveLeft", DIK_LEFT},
        {"MoveRight", DIK_RIGHT}, {"Jump", DIK_SPACE},    {"Fire", DIK_LCONTROL},
        {"Walk", DIK_LSHIFT},     {"LookUp", DIK_PRIOR},  {"LookDown", DIK_NEXT}};
    return keys;
}

int RouteActionKey(const std::string& a_Action)
{
    for (const auto& [action, key] : RouteActionKeys())
        if (action == a_Action)
            return key;
    return 0;
}
} // namespace kd_game_test
