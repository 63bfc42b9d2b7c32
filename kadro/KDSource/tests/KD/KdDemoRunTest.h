#pragma once
// Fixture of whole runs of the game program on the demo content, as "kadro -game" plays
// it on the headless host: the application's Start from the window to the end of the
// main loop, every presented frame seen by the test as it comes. The system time of the
// fades moves 20 ms on at every reading; the game clock moves 20 ms on at every
// presented frame, so a run plays the same however long its frames take.

#include "KdGameTest.h"

#include "KDPlayer.h"

#include "host/HeadlessHost.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kd_game_test
{
// A stretch of presented frames in one game state on one sub level.
struct SStretch
{
    int m_State;
    std::string m_SubLevel;
    bool operator==(const SStretch&) const = default;
};

inline std::ostream& operator<<(std::ostream& a_Out, const SStretch& a_Stretch)
{
    return a_Out << a_Stretch.m_State << ":" << a_Stretch.m_SubLevel;
}

class CKdDemoRunTest : public CKdGameTest
{
protected:
    using Frame = host::HeadlessHost::Frame;

    void TearDown() override;

    // The demo content in the game folder with the built driver (and the sound module
    // when asked), the player file of that game type and the fade-ins off, and the game's
    // own hero to play. Skips the test when a program it needs is not built; false when
    // one fails.
    bool PrepareDemoContent(int a_GameType, bool a_WithSound = false);
    // The installed game settings start the game at sub level a_Number of the level.
    void StartAtSubLevel(int a_Number);
    // The player file of an adventure on Normal: ten of ten health and three lives.
    void WriteNormalPlayer();
    // The whole run with a_See called at every presented frame. With a_MsPerReading the
    // game clock also moves on at every reading, so that a reading taken during a frame
    // lies after the frame's time.
    void RunGame(std::function<void(const Frame&)> a_See, DWORD a_MsPerReading = 0);
    // Called from a_See: the game clock moves a_Ms further on before the next frame, which
    // then runs that much longer than the usual 20 ms.
    static void LengthenNextFrame(DWORD a_Ms);
    // Saved as a PNG in the game folder and copied to "/tmp/" + a_FileName, for a person to
    // look at; false when it could not be written.
    bool KeepFrame(const Frame& a_Frame, const std::string& a_FileName) const;
    // Counts the presented frame in its stretch: the game's state on its current sub level
    // (the retry question while it is asked), a new stretch when either changed; answers it.
    const SStretch& CountFrame();
    // The hero while the game state plays and its sub level has him, else null.
    CKDPlayer* HeroInPlay() const;
    // The value in the player file "Settings\Player1.ini".
    std::string PlayerValue(const std::string& a_Section, const std::string& a_Key) const
    {
        return zeph_engine_test::IniValue(m_Game, "Settings/Player1.ini", a_Section, a_Key);
    }

    std::vector<SStretch> m_Stretches;
    int m_FramesInStretch = 0;
};

// Whether the frame has a bright pixel: text or pictures, not a faded-out screen.
bool HasBrightPixel(const host::HeadlessHost::Frame& a_Frame);
} // namespace kd_game_test
