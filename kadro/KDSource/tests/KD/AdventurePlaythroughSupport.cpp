#include "AdventurePlaythrough.h"

#include "KdDop.h"
#include "KDGame.h"
#include "KdGStateRESULTS.h"
#include "KdPlayerProperties.h"
#include "ZephTriggerModel.h"

#include "crt/Rand.h"
#include "host/SdlHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

namespace kd_game_test
{
namespace
{
// The program's own seed, as its entry sets it before the application runs.
constexpr unsigned int PROGRAM_SEED = 4238;
constexpr int NORMAL = 1;
// A stretch that runs this much past its route's last step has left the route: 60 s.
constexpr int MAX_FRAMES_AFTER_STEPS = 3000;
// A person plays at the pace of the stepped game clock.
constexpr std::chrono::milliseconds FRAME_TIME{20};
// What the player file answers for a key it lacks.
constexpr const char* MISSING_VALUE = "<none>";

// The sub level's volume "Exit" has the hero inside and has asked for the next sub level.
bool AsksForTheNextSubLevel(CZephSubLevel& a_SubLevel)
{
    const auto* exit = dynamic_cast<const CZephTriggerModel*>(a_SubLevel.FindGameObjectByWexName("Exit"));
    const CZephGame* game = CZephApplication::Instance()->GetGame();
    return exit != nullptr && exit->GetTimesTriggered() > 0 && exit->GetTriggerState() != TS_NOT_TRIGGERED &&
           game->GetNewSubLevelName() == "next";
}
} // namespace

void AdventurePlaythroughTest::TearDown()
{
    m_Window.reset();
    CKdDemoRunTest::TearDown();
}

bool AdventurePlaythroughTest::PrepareAdventure()
{
    if (!PrepareDemoContent(0))
        return false;
    m_Game.WriteFile(
        "Settings/Player1.ini",
        "[General]\r\nPlayerName=Tester\r\nGameType=0\r\nDifficultyLevel=" + std::to_string(NORMAL) + "\r\n");
    crt::srand(PROGRAM_SEED);
    return true;
}

SRoute AdventurePlaythroughTest::LoadRoute(const std::string& a_Name) const
{
    const std::string fileName = std::string(KD_ROUTES_DIR) + "/" + a_Name + ".route";
    std::ifstream file(fileName, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::string error;
    const std::optional<SRoute> route = ParseRoute(text.str(), error);
    EXPECT_TRUE(route.has_value()) << fileName << ": " << error;
    return route.value_or(SRoute{});
}

void AdventurePlaythroughTest::Replay(const SRoute& a_Route)
{
    m_Route = &a_Route;
    RunGame([this](const Frame& a_Frame) { SeeFrame(a_Frame); });
    CloseStretch();
    m_Route = nullptr;
}

bool AdventurePlaythroughTest::Record(const std::string& a_FileName)
{
    m_Window = host::SdlHost::Create();
    if (!m_Window || !m_Window->OpenWindow("kadro: recording a route", 0, 0, 640, 480))
        return false;
    m_Recording = true;
    RunGame([this](const Frame& a_Frame) { SeeFrame(a_Frame); });
    CloseStretch();
    m_Recording = false;
    std::ofstream file(a_FileName, std::ios::binary | std::ios::trunc);
    file << FormatRoute(m_Recorded, "Recorded in a played run of the demo adventure on Normal.");
    return static_cast<bool>(file);
}

std::vector<std::string> AdventurePlaythroughTest::PlayedNames() const
{
    std::vector<std::string> names;
    for (const SPlayedStretch& stretch : m_Played)
        names.push_back(stretch.m_State + " " + stretch.m_SubLevel);
    return names;
}

std::vector<std::string> AdventurePlaythroughTest::RouteNames(const SRoute& a_Route)
{
    std::vector<std::string> names;
    for (const SRouteStretch& stretch : a_Route.m_Stretches)
        names.push_back(stretch.m_State + " " + stretch.m_SubLevel);
    return names;
}

void AdventurePlaythroughTest::SeeFrame(const Frame& a_Frame)
{
    const size_t stretches = m_Stretches.size();
    const SStretch& stretch = CountFrame();
    if (m_Stretches.size() != stretches)
    {
        CloseStretch();
        m_Played.push_back({RouteStateName(stretch.m_State), stretch.m_SubLevel});
        if (m_Recording)
            m_Recorded.m_Stretches.push_back({m_Played.back().m_State, stretch.m_SubLevel, {}, {}});
    }
    SPlayedStretch& played = m_Played.back();
    played.m_Frames = m_FramesInStretch;
    if (CKDPlayer* hero = HeroInPlay())
    {
        played.m_HeroAt = hero->GetPosition();
        if (played.m_CameraDistanceAtStart < 0 && hero->GetDop() != nullptr)
        {
            const kyVec3d camera = hero->GetDop()->GetCameraPosition();
            played.m_CameraDistanceAtStart =
                std::hypot(camera.X - played.m_HeroAt.X, camera.Z - played.m_HeroAt.Z);
            played.m_CameraHeldAtStart = hero->GetDop()->IsHolding();
        }
        if (const auto* properties = dynamic_cast<const CKdPlayerProperties*>(hero->GetGameProperties()))
        {
            played.m_Health = properties->GetHealth();
            played.m_Lives = properties->GetLives();
        }
        played.m_LeftThroughExit =
            played.m_LeftThroughExit || AsksForTheNextSubLevel(*Game()->GetCurrentSubLevel());
    }
    const auto* results = dynamic_cast<const CKdGStateRESULTS*>(Game()->GetState(GS_RESULTS));
    if (stretch.m_State == GS_RESULTS && results->GetPhase() == CKdGStateRESULTS::PHASE_WAIT)
        m_LastResults = a_Frame;
    if (stretch.m_State == GS_RESTART)
        m_LastRetry = a_Frame;
    if (m_Recording)
        RecordFrame(a_Frame, m_FramesInStretch - 1);
    else
        ReplayFrame(m_FramesInStretch - 1);
}

void AdventurePlaythroughTest::CloseStretch()
{
    if (m_Played.empty())
        return;
    if (m_Recording)
    {
        NoteProgress(m_Recorded.m_Stretches.back());
        return;
    }
    if (m_OffRoute || m_Route == nullptr)
        return;
    CheckExpectations(m_Route->m_Stretches[m_RouteAt]);
    ++m_RouteAt;
}

void AdventurePlaythroughTest::ReplayFrame(int a_Frame)
{
    const SPlayedStretch& played = m_Played.back();
    if (!m_OffRoute && (m_RouteAt >= m_Route->m_Stretches.size() ||
                        m_Route->m_Stretches[m_RouteAt].m_State != played.m_State ||
                        m_Route->m_Stretches[m_RouteAt].m_SubLevel != played.m_SubLevel))
    {
        m_OffRoute = true;
        ReleaseAll();
    }
    if (m_OffRoute)
    {
        CZephApplication::Instance()->SetQuit(true);
        return;
    }
    const SRouteStretch& stretch = m_Route->m_Stretches[m_RouteAt];
    for (const SRouteStep& step : stretch.m_Steps)
        if (step.m_Frame == a_Frame)
            SetKey(step.m_Action, step.m_Down);
    const int lastStep = stretch.m_Steps.empty() ? 0 : stretch.m_Steps.back().m_Frame;
    if (a_Frame > lastStep + MAX_FRAMES_AFTER_STEPS)
        CZephApplication::Instance()->SetQuit(true);
}

void AdventurePlaythroughTest::RecordFrame(const Frame& a_Frame, int a_FrameNr)
{
    m_Window->PresentFrame(a_Frame.Pixels.data(), a_Frame.Width, a_Frame.Height, a_Frame.Width);
    m_Window->PumpEvents();
    host::Event event;
    while (m_Window->PollEvent(event))
        if (event.Type == host::EventType::Close)
            CZephApplication::Instance()->SetQuit(true);
    for (const auto& [action, key] : RouteActionKeys())
    {
        const bool down = m_Window->IsKeyDown(key);
        if (down == (m_Held.count(action) != 0))
            continue;
        SetKey(action, down);
        m_Recorded.m_Stretches.back().m_Steps.push_back({a_FrameNr, action, down});
    }
    const auto now = std::chrono::steady_clock::now();
    if (now < m_NextFrameAt)
        std::this_thread::sleep_until(m_NextFrameAt);
    m_NextFrameAt = std::max(now, m_NextFrameAt) + FRAME_TIME;
}

void AdventurePlaythroughTest::SetKey(const std::string& a_Action, bool a_Down)
{
    m_Host->PostKey(RouteActionKey(a_Action), a_Down);
    if (a_Down)
        m_Held.insert(a_Action);
    else
        m_Held.erase(a_Action);
}

void AdventurePlaythroughTest::ReleaseAll()
{
    while (!m_Held.empty())
        SetKey(*m_Held.begin(), false);
}

void AdventurePlaythroughTest::CheckExpectations(const SRouteStretch& a_Stretch)
{
    for (const SRouteExpectation& expected : a_Stretch.m_Expectations)
    {
        const std::string value = PlayerValue(expected.m_Section, expected.m_Key);
        if (value != expected.m_Value)
            m_Mismatches.push_back("after " + a_Stretch.m_State + " " + a_Stretch.m_SubLevel + ": [" +
                                   expected.m_Section + "] " + expected.m_Key + "=" + value +
                                   ", the route expects " + expected.m_Value);
    }
}

void AdventurePlaythroughTest::NoteProgress(SRouteStretch& a_Stretch) const
{
    if (a_Stretch.m_State != RouteStateName(GS_RESULTS) && a_Stretch.m_State != RouteStateName(GS_RESTART))
        return;
    const std::pair<std::string, const char*> values[] = {{a_Stretch.m_SubLevel, "Completed"},
                                                          {"Player", "Life"},
                                                          {"Player", "Health"},
                                                          {"Player", "Score"},
                                                          {"Player", "MagicPotion"},
                                                          {"Player", "MirrorPart"},
                                                          {"Level1", "CurrentSubLevel"},
                                                          {"Level1", "Completed"}};
    for (const auto& [section, key] : values)
    {
        const std::string value = PlayerValue(section, key);
        if (value != MISSING_VALUE)
            a_Stretch.m_Expectations.push_back({section, key, value});
    }
}
} // namespace kd_game_test
