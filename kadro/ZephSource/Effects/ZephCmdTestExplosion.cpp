// The debug key "E".
#include "ZephExplosionA.h"

#include "WexFormat.h"
#include "ZephApplication.h"
#include "ZephCamera.h"
#include "ZephEngine.h"
#include "ZephGame.h"

// Places the explosion 200 units in front of the current camera and reports the spot in a_Reply.
// Without a camera the position stays at the world origin and the reply says so, but the explosion
// is still created, enabled and handed to the current sub level.
bool ZephCmdTestExplosion(std::string& a_Reply)
{
    const CZephEngine::CameraPointer camera = CZephEngine::Instance()->GetCurrentCamera();
    const CZephGame::SubLevelPointer subLevel = CZephApplication::Instance()->GetGame()->GetCurrentSubLevel();
    kyVec3d position{0.0f, 0.0f, 0.0f};
    if (camera.IsNotNull())
    {
        position = camera->GetPointInFront(200.0f);
        a_Reply = WexFormat("Created explosion at: %f, %f, %f", position.X, position.Y, position.Z);
    }
    else
        a_Reply = "No current camera (?)";
    CZephSubLevel& target = *subLevel;
    auto* explosion = new CZephExplosionA();
    explosion->SetPosition(position);
    explosion->SetEnabled(true);
    target.AddGameObject(explosion);
    return true;
}
