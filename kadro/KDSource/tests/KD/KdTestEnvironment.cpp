// The game's tests: sub levels make the viewer player, which walks a level without the
// hero's files; the tests of the hero and of the enemies, and the demo runs, ask for the
// hero, the only player an enemy takes.
#include "KDGame.h"
#include "KdViewerPlayer.h"

#include <gtest/gtest.h>

namespace
{
class CKdTestEnvironment : public testing::Environment
{
public:
    void SetUp() override { CKDGame::SetPlayerFactoryForTests(&KdMakeViewerPlayer); }
    void TearDown() override { CKDGame::SetPlayerFactoryForTests(nullptr); }
};

[[maybe_unused]] testing::Environment* const MODULE_Environment =
    testing::AddGlobalTestEnvironment(new CKdTestEnvironment());
} // namespace
