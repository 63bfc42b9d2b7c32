#pragma once
// Fixture of recorded plays of the demo adventure: "kadro -game" on the demo content on
// Normal, on the headless host, with the program's random seed and the fixture's stepped
// clocks, the input replayed from a route (AdventureRoute.h) at the frames it names. The
// recording mode takes the keys from a person at a window instead and writes the route.

#include "AdventureRoute.h"
#include "KdDemoRunTest.h"

#include "host/Host.h"

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kd_game_test
{
// A stretch as the run played it.
struct SPlayedStretch
{
    std::string m_State;
    std::string m_SubLevel;
    int m_Frames = 0;
    // Play only: the hero stood in the volume "Exit" as it asked for the next sub level.
    bool m_LeftThroughExit = false;
    // Where the hero was last seen, with his health and lives then.
    kyVec3d m_HeroAt{};
    float m_Health = 0;
    int m_Lives = 0;
    // Play only: on the first frame with the hero, his camera's distance from him across
    // the floor, and whether it held a spot it searched for beside him.
    float m_CameraDistanceAtStart = -1;
    bool m_CameraHeldAtStart = false;
};

class AdventurePlaythroughTest : public CKdDemoRunTest
{
protected:
    void TearDown() override;

    // The demo content with a new player the menu made, on Normal; false when the demo
    // writer failed (a program that is not built stops the test before that).
    bool PrepareAdventure();
    // The route of "routes/<a_Name>.route" in the tree; fails the test when it is unreadable.
    SRoute LoadRoute(const std::string& a_Name) const;
    // Plays the whole run with a_Route's input.
    void Replay(const SRoute& a_Route);
    // Plays the whole run with a person's keys at a window of the display and writes the
    // route to a_FileName; false when there is no window to play in.
    bool Record(const std::string& a_FileName);

    // The route's stretches as played, and their names for comparing with a route.
    std::vector<SPlayedStretch> m_Played;
    std::vector<std::string> PlayedNames() const;
    static std::vector<std::string> RouteNames(const SRoute& a_Route);
    // The value of the player file "Settings\Player1.ini" as the game and the menu read
    // it (section and key in any case), "<none>" when it lacks the key.
    static std::string PlayerFileValue(const std::string& a_Section, const std::string& a_Key);
    // What the route expected and the run did not do, as texts: player-file values and
    // results-screen figures that differed, a stretch that ran past its frames.
    std::vector<std::string> m_Mismatches;
    // The last frame of the results counted, and of the retry question.
    Frame m_LastResults;
    Frame m_LastRetry;

private:
    void SeeFrame(const Frame& a_Frame);
    // The run moved on to a new stretch: closes the last one.
    void CloseStretch();
    void ReplayFrame(int a_Frame);
    // The person's keys at the window, sent to the game and noted in the route.
    void RecordFrame(const Frame& a_Frame, int a_FrameNr);
    void SetKey(const std::string& a_Action, bool a_Down);
    void ReleaseAll();
    void CheckExpectations(const SRouteStretch& a_Stretch);
    // The player-file values, results-screen figures and frames a recorded route
    // expects of a_Stretch.
    void NoteProgress(SRouteStretch& a_Stretch) const;

    const SRoute* m_Route = nullptr;
    // The route's stretch the run is in; the run has left the route when it differs.
    size_t m_RouteAt = 0;
    bool m_OffRoute = false;
    std::set<std::string> m_Held;
    // The results screen's figures as it last waited for the player.
    std::vector<SRouteShown> m_ResultsShown;
    // The route as played so far: the person's keys when recording, else the replayed
    // route's steps; with what the run showed after each stretch.
    SRoute m_Recorded;
    bool m_Recording = false;
    std::unique_ptr<host::Host> m_Window;
    std::chrono::steady_clock::time_point m_NextFrameAt;
};
} // namespace kd_game_test
