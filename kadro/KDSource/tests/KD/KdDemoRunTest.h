#pragma once
// Fixture of whole runs of the game program on the demo content, as "kadro -game" plays
// it on the headless host: the demo content written into the game folder with the built
// driver, and a system time (of fades and messages) that moves on 20 ms at every reading.

#include "KdGameTest.h"

#include "host/HeadlessHost.h"

#include <string>

namespace kd_game_test
{
class CKdDemoRunTest : public CKdGameTest
{
protected:
    void TearDown() override;

    // The demo content in the game folder with the built driver, the player file of that
    // game type and the fade-ins off; false (the test skipped) when a program is missing.
    bool PrepareDemoContent(int a_GameType);
    // Saved as a PNG in the game folder and copied to "/tmp/" + a_FileName, for a person to
    // look at; false when it could not be written.
    bool KeepFrame(const host::HeadlessHost::Frame& a_Frame, const std::string& a_FileName) const;
};
} // namespace kd_game_test
