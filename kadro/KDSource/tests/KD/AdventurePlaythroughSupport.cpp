/*
 * Plays the game from a route of timed key presses, or takes a person's keys and writes such a
 * route. RunGame hands each frame to SeeFrame, which detects a new stretch, notes what the hero,
 * the camera and the results screen show, and ends in ReplayFrame or RecordFrame, which send the
 * keys. A stretch is closed when the next one begins or the run ends, and only then are its
 * expectations checked. m_Played and m_Recorded grow together, one entry a stretch, so their last
 * entries describe the same one. Differences are gathered as texts in m_Mismatches.
 */
#include "AdventurePlaythrough.h"

#include "AdventureHandOver.h"

#include "KdDop.h"
#include "KdEnemy.h"
#include "KDGame.h"
#include "KdGStateRESULTS.h"
#include "KdPlayerProperties.h"
#include "ZephItem.h"
#include "ZephTriggerModel.h"

#include "crt/Rand.h"
#include "host/SdlHost.h"
#include "vcl/IniFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
// A stretch whose route names no frames may run this much past its last step: 60 s.
constexpr int MAX_FRAMES_AFTER_STEPS = 3000;
// A recorded stretch may end this much later than it did as recorded: 0.5 s.
constexpr int RECORDED_SLACK = 25;
// A person plays at the pace of the stepped game clock.
constexpr std::chrono::milliseconds FRAME_TIME{20};
// What the player file answers for a key it lacks.
constexpr const char* MISSING_VALUE = "<none>";

// The sub level's volume "Exit" has the hero inside and has asked for the next sub level.
bool AsksForTheNextSubLevel(CZephSubLevel& a_SubLevel)
{
    // A sub level without an "Exit", or with one that is no trigger model, gives null here and so
    // answers false.
    const auto* exit = dynamic_cast<const CZephTriggerModel*>(a_SubLevel.FindGameObjectByWexName("Exit"));
    const CZephGame* game = CZephApplication::Instance()->GetGame();
    return exit != nullptr && exit->GetTimesTriggered() > 0 && exit->GetTriggerState() != TS_NOT_TRIGGERED &&
           game->GetNewSubLevelName() == "next";
}
// The figures of the results screen, as a route names them.
std::vector<SRouteShown> ResultsShown(const CKdGStateRESULTS& a_Results)
{
    // A row becomes text such as "3/5", found before total, because a route's figures are compared
    // as strings.
    const auto row = [&a_Results](int a_Row)
    {
        const CKdGStateRESULTS::SRow& shown = a_Results.GetRow(a_Row);
        return std::to_string(shown.m_Found) + "/" + std::to_string(shown.m_Total);
    };
    // CheckExpectations and the written routes find a figure by these names, so renaming one
    // breaks the routes that already use it.
    return {{"Potions", row(CKdGStateRESULTS::ROW_POTIONS)},
            {"MoneyBags", row(CKdGStateRESULTS::ROW_MONEY_BAGS)},
            {"Enemies", row(CKdGStateRESULTS::ROW_ENEMIES)},
            {"Secrets", row(CKdGStateRESULTS::ROW_SECRETS)},
            {"Bonus", std::to_string(a_Results.GetBonus())},
            {"PreviousTotal", std::to_string(a_Results.GetPreviousTotal())},
            {"NewTotal", std::to_string(a_Results.GetNewTotal())},
            {"Score", std::to_string(a_Results.GetSubLevelScore())}};
}

// With KADRO_ROUTE_TRACE=<n>, every n-th frame of play: the hero, each living enemy and
// each item still lying there, for a person writing a route.
int TraceEvery()
{
    // Unset, negative or non-numeric values all give 0, which turns the trace off.
    const char* every = std::getenv("KADRO_ROUTE_TRACE");
    return every == nullptr ? 0 : std::max(0, std::atoi(every));
}

void TraceFrame(const std::string& a_SubLevel, int a_Frame, CKDPlayer& a_Hero, float a_Health,
                const std::set<std::string>& a_Held)
{
    const kyVec3d at = a_Hero.GetPosition();
    const CZephSubLevel& subLevel = *CZephApplication::Instance()->GetGame()->GetCurrentSubLevel();
    std::printf(
        "trace %s %d hero (%.0f %.0f %.0f) yaw %.2f health %.2f target %d shots %d hits %d kills %d keys",
        a_SubLevel.c_str(), a_Frame, at.X, at.Y, at.Z, a_Hero.GetYaw(), a_Health, a_Hero.GetTargetFound(),
        subLevel.GetNrShotsTotal(), subLevel.GetNrShotsHit(), subLevel.GetNrEnemiesKilled());
    for (const std::string& key : a_Held)
        std::printf(" %s", key.c_str());
    // One pass over the sub level's objects appends to the same output line; dead enemies and
    // items no longer in the world are left out.
    for (const CZephGONode* node = subLevel.GetGameObjects().GetHead(); node; node = node->m_Next)
        if (auto* enemy = dynamic_cast<CKdEnemy*>(node->m_Object); enemy != nullptr && !enemy->IsDead())
        {
            const kyVec3d position = enemy->GetPosition();
            std::printf(" | %s %d (%.0f %.0f %.0f)", enemy->GetWexName().c_str(), enemy->GetHealth(),
                        position.X, position.Y, position.Z);
        }
        else if (auto* item = dynamic_cast<CZephItem*>(node->m_Object); item != nullptr && item->IsInWorld())
        {
            const kyVec3d position = item->GetBasePosition();
            std::printf(" | item %s (%.0f %.0f %.0f)", item->GetWexName().c_str(), position.X, position.Y,
                        position.Z);
        }
    std::printf("\n");
}

// Relies on the steps being in ascending frame order, as RecordFrame appends them. Without steps
// it answers 0, so a stretch's allowance then counts from its start.
int LastStepFrame(const SRouteStretch& a_Stretch)
{
    return a_Stretch.m_Steps.empty() ? 0 : a_Stretch.m_Steps.back().m_Frame;
}
} // namespace

void AdventurePlaythroughTest::TearDown()
{
    // A failed replay leaves the route as played, with what the run showed, beside the
    // route it was to play: "/tmp/kd-route-played-<test>.route".
    if (HasFailure() && !m_Recording && !m_Recorded.m_Stretches.empty())
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::ofstream file("/tmp/kd-route-played-" + name + ".route", std::ios::binary | std::ios::trunc);
        file << FormatRoute(m_Recorded, "Played in a failed replay of " + name + ".");
    }
    m_Window.reset();
    CKdDemoRunTest::TearDown();
}

bool AdventurePlaythroughTest::PrepareAdventure()
{
    if (!PrepareDemoContent(0))
        return false;
    // A new player has no player file until the menu makes it from the template.
    std::filesystem::remove(m_Game.HostPath("Settings/Player1.ini"));
    MenuStartsANewAdventure("Tester", NORMAL);
    // Seeding comes last, so random numbers drawn while preparing cannot shift the sequence the
    // run starts with.
    crt::srand(PROGRAM_SEED);
    return true;
}

// An unreadable route fails the test without stopping it and comes back empty; replaying an empty
// route leaves it on the first frame and quits the game.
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

// The route is held by pointer only during this call. m_RouteAt and m_OffRoute are not reset, so
// one fixture object replays one route.
void AdventurePlaythroughTest::Replay(const SRoute& a_Route)
{
    m_Route = &a_Route;
    RunGame([this](const Frame& a_Frame) { SeeFrame(a_Frame); });
    // No new stretch follows the last one, so it is closed by hand, and before m_Route is cleared,
    // or its expectations would be skipped.
    CloseStretch();
    m_Route = nullptr;
}

// False comes back before anything is played when no window opens, and after the run when the file
// cannot be opened for writing.
bool AdventurePlaythroughTest::Record(const std::string& a_FileName)
{
    m_Window = host::SdlHost::Create();
    if (!m_Window || !m_Window->OpenWindow("kadro: recording a route", 0, 0, 640, 480))
        return false;
    // Set before the run so that SeeFrame takes the person's keys, and kept until the last stretch
    // is closed, since there is no route to check against.
    m_Recording = true;
    RunGame([this](const Frame& a_Frame) { SeeFrame(a_Frame); });
    CloseStretch();
    m_Recording = false;
    std::ofstream file(a_FileName, std::ios::binary | std::ios::trunc);
    file << FormatRoute(m_Recorded, "Recorded in a played run of the demo adventure on Normal.");
    return static_cast<bool>(file);
}

std::string AdventurePlaythroughTest::PlayerFileValue(const std::string& a_Section, const std::string& a_Key)
{
    // The file is opened anew at each call, so the answer is what it holds at that moment.
    return vcl::TIniFile(".\\Settings\\Player1.ini").ReadString(a_Section, a_Key, MISSING_VALUE);
}

// The names have the same "state sublevel" form as those of RouteNames, so the two lists can be
// compared directly.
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

// CountFrame must open a stretch on the very first frame, because everything after the check uses
// the last entry of m_Played.
void AdventurePlaythroughTest::SeeFrame(const Frame& a_Frame)
{
    const size_t stretches = m_Stretches.size();
    const SStretch& stretch = CountFrame();
    if (m_Stretches.size() != stretches)
    {
        // The old stretch must be closed before the new entries are added and the results figures
        // cleared, since closing reads all three.
        CloseStretch();
        m_Played.push_back({RouteStateName(stretch.m_State), stretch.m_SubLevel});
        m_ResultsShown.clear();
        {
            m_Recorded.m_Stretches.emplace_back();
            m_Recorded.m_Stretches.back().m_State = m_Played.back().m_State;
            m_Recorded.m_Stretches.back().m_SubLevel = stretch.m_SubLevel;
        }
    }
    SPlayedStretch& played = m_Played.back();
    played.m_Frames = m_FramesInStretch;
    if (CKDPlayer* hero = HeroInPlay())
    {
        played.m_HeroAt = hero->GetPosition();
        // The distance starts at -1 and a measured one is never negative, so this runs once a
        // stretch. Height is left out: 30 along X and 40 along Z give 50.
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
        // The variable is read once for the process, and the test for above 0 also guards the
        // division. With 50, the 50th and 100th frames are traced, printed as 49 and 99, the
        // zero-based numbers route steps use.
        if (static const int every = TraceEvery(); every > 0 && m_FramesInStretch % every == 0)
            TraceFrame(played.m_SubLevel, m_FramesInStretch - 1, *hero, played.m_Health, m_Held);
        // Once true it stays true for the stretch, even if the request is gone by a later frame.
        played.m_LeftThroughExit =
            played.m_LeftThroughExit || AsksForTheNextSubLevel(*Game()->GetCurrentSubLevel());
    }
    const auto* results = dynamic_cast<const CKdGStateRESULTS*>(Game()->GetState(GS_RESULTS));
    // Each waiting frame overwrites the last, so the figures kept are those shown when the player
    // moved on.
    if (stretch.m_State == GS_RESULTS && results->GetPhase() == CKdGStateRESULTS::PHASE_WAIT)
    {
        m_LastResults = a_Frame;
        m_ResultsShown = ResultsShown(*results);
    }
    if (stretch.m_State == GS_RESTART)
        m_LastRetry = a_Frame;
    // Keys come last because ReplayFrame compares the route with the stretch entry made above, and
    // RecordFrame adds its steps to it.
    if (m_Recording)
        RecordFrame(a_Frame, m_FramesInStretch - 1);
    else
        ReplayFrame(m_FramesInStretch - 1);
}

// Completes the recorded entry of the stretch just ended and, on a replay still on its route,
// checks it and moves to the route's next stretch.
void AdventurePlaythroughTest::CloseStretch()
{
    // The first stretch of a run has none before it to close.
    if (m_Played.empty())
        return;
    SRouteStretch& played = m_Recorded.m_Stretches.back();
    // A replay notes no steps of its own, so they are copied from the route. This must precede
    // NoteProgress, which measures from the last step.
    if (!m_Recording && !m_OffRoute && m_Route != nullptr)
        played.m_Steps = m_Route->m_Stretches[m_RouteAt].m_Steps;
    NoteProgress(played);
    if (m_Recording || m_OffRoute || m_Route == nullptr)
        return;
    // The index is in range: ReplayFrame has looked at this stretch on its frames and would have
    // set m_OffRoute past the route's end.
    CheckExpectations(m_Route->m_Stretches[m_RouteAt]);
    ++m_RouteAt;
}

// Sends the route's keys for this frame and ends the run when it leaves the route or a stretch
// lasts too long. Leaving the route adds no mismatch text; it shows when the played names are
// compared with the route's.
void AdventurePlaythroughTest::ReplayFrame(int a_Frame)
{
    const SPlayedStretch& played = m_Played.back();
    // The size test must come first, as it guards the indexing. Once off the route, the run never
    // returns to it.
    if (!m_OffRoute && (m_RouteAt >= m_Route->m_Stretches.size() ||
                        m_Route->m_Stretches[m_RouteAt].m_State != played.m_State ||
                        m_Route->m_Stretches[m_RouteAt].m_SubLevel != played.m_SubLevel))
    {
        m_OffRoute = true;
        // Keys still down are let go, so the game does not go on acting on them while it quits.
        ReleaseAll();
    }
    if (m_OffRoute)
    {
        CZephApplication::Instance()->SetQuit(true);
        return;
    }
    const SRouteStretch& stretch = m_Route->m_Stretches[m_RouteAt];
    // Several steps may name the same frame; they are sent in route order. A step numbered beyond
    // the stretch's last frame is never sent.
    for (const SRouteStep& step : stretch.m_Steps)
        if (step.m_Frame == a_Frame)
            SetKey(step.m_Action, step.m_Down);
    // A negative m_Within means that the route names no limit. With the last step at frame 200 and
    // a limit of 80, frame 280 still passes and frame 281 ends the run.
    const int allowed = stretch.m_Within >= 0 ? stretch.m_Within : MAX_FRAMES_AFTER_STEPS;
    if (a_Frame > LastStepFrame(stretch) + allowed)
    {
        m_Mismatches.push_back(stretch.m_State + " " + stretch.m_SubLevel + " had not ended " +
                               std::to_string(allowed) + " frames after its last step");
        m_OffRoute = true;
        ReleaseAll();
        CZephApplication::Instance()->SetQuit(true);
    }
}

// Shows the frame, notes the key changes as steps and holds the person to the game's pace.
void AdventurePlaythroughTest::RecordFrame(const Frame& a_Frame, int a_FrameNr)
{
    m_Window->PresentFrame(a_Frame.Pixels.data(), a_Frame.Width, a_Frame.Height, a_Frame.Width);
    m_Window->PumpEvents();
    host::Event event;
    while (m_Window->PollEvent(event))
        if (event.Type == host::EventType::Close)
            CZephApplication::Instance()->SetQuit(true);
    // Only changes against m_Held become steps: a key held from frame 12 until it is up at frame
    // 30 gives two. A key held into the next stretch gets no new press there, just as a replay
    // keeps it down.
    for (const auto& [action, key] : RouteActionKeys())
    {
        const bool down = m_Window->IsKeyDown(key);
        if (down == (m_Held.count(action) != 0))
            continue;
        SetKey(action, down);
        m_Recorded.m_Stretches.back().m_Steps.push_back({a_FrameNr, action, down});
    }
    // An early frame sleeps until it is due; a late one sets a new base instead of hurrying the
    // next ones. Due at 100 ms and ready at 95, the next is due at 120; ready at 130, the next is
    // due at 150.
    const auto now = std::chrono::steady_clock::now();
    if (now < m_NextFrameAt)
        std::this_thread::sleep_until(m_NextFrameAt);
    m_NextFrameAt = std::max(now, m_NextFrameAt) + FRAME_TIME;
}

// All keys go through here so that m_Held matches what the game was sent. ReleaseAll passes a
// reference to an element of m_Held, so a_Action must not be read after the erase.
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
    // Each call erases the key it releases, which is what ends the loop.
    while (!m_Held.empty())
        SetKey(*m_Held.begin(), false);
}

void AdventurePlaythroughTest::CheckExpectations(const SRouteStretch& a_Stretch)
{
    const std::string after = "after " + a_Stretch.m_State + " " + a_Stretch.m_SubLevel + ": ";
    for (const SRouteExpectation& expected : a_Stretch.m_Expectations)
    {
        const std::string value = PlayerFileValue(expected.m_Section, expected.m_Key);
        if (value != expected.m_Value)
            m_Mismatches.push_back(after + "[" + expected.m_Section + "] " + expected.m_Key + "=" + value +
                                   ", the route expects " + expected.m_Value);
    }
    // m_ResultsShown is filled only while the results screen waits, so figures expected of another
    // stretch are reported as missing.
    for (const SRouteShown& expected : a_Stretch.m_Shown)
    {
        const auto shown =
            std::find_if(m_ResultsShown.begin(), m_ResultsShown.end(),
                         [&](const SRouteShown& a_Shown) { return a_Shown.m_Figure == expected.m_Figure; });
        const std::string value = shown == m_ResultsShown.end() ? MISSING_VALUE : shown->m_Value;
        if (value != expected.m_Value)
            m_Mismatches.push_back(after + "the results screen shows " + expected.m_Figure + " " + value +
                                   ", the route expects " + expected.m_Value);
    }
}

// Writes into the recorded stretch what the run really did, in the form a later replay checks.
// Replays use it too, so the route left by a failed one carries the values seen.
void AdventurePlaythroughTest::NoteProgress(SRouteStretch& a_Stretch) const
{
    // With 500 frames played and the last step at frame 420, the limit is 500 - 420 + 25 = 105, so
    // a replay may reach frame 525.
    if (a_Stretch.m_State == RouteStateName(GS_GAME))
        a_Stretch.m_Within = m_Played.back().m_Frames - LastStepFrame(a_Stretch) + RECORDED_SLACK;
    if (a_Stretch.m_State == RouteStateName(GS_RESULTS))
        a_Stretch.m_Shown = m_ResultsShown;
    // Player-file values are noted only after the results and the retry question; other stretches
    // carry none.
    if (a_Stretch.m_State != RouteStateName(GS_RESULTS) && a_Stretch.m_State != RouteStateName(GS_RESTART))
        return;
    const std::pair<std::string, const char*> values[] = {{a_Stretch.m_SubLevel, "Completed"},
                                                          {a_Stretch.m_SubLevel, "EnemiesKilled"},
                                                          {a_Stretch.m_SubLevel, "SecretsFound"},
                                                          {a_Stretch.m_SubLevel, "TimePlayedSeconds"},
                                                          {a_Stretch.m_SubLevel, "ShotsTotal"},
                                                          {a_Stretch.m_SubLevel, "ShotsHit"},
                                                          {"Player", "Life"},
                                                          {"Player", "Health"},
                                                          {"Player", "Score"},
                                                          {"Player", "TotalScore"},
                                                          {"Player", "MagicPotion"},
                                                          {"Player", "MirrorPart"},
                                                          {"Level1", "CurrentSubLevel"},
                                                          {"Level1", "Completed"}};
    // Keys the file lacks are skipped, so a recorded route never expects a key to be absent.
    for (const auto& [section, key] : values)
    {
        const std::string value = PlayerFileValue(section, key);
        if (value != MISSING_VALUE)
            a_Stretch.m_Expectations.push_back({section, key, value});
    }
}
} // namespace kd_game_test
