#pragma once
// Fixture of the world-rendering tests: the box room on the Glide driver library, drawn on
// the headless screen through a camera, with every polygon and bracket call that reaches
// the driver recorded on the way (the recorder wraps the driver's own table slots).

#include "EngineFixture.h"
#include "SurfaceFixtures.h"

#include "Camera/kyCamera.h"
#include "Engine/kyEngine.h"
#include "World/kyBSPRecord.h"
#include "World/kyFaceInfo.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

#include <memory>
#include <string>
#include <vector>

namespace worldrender_test
{
// Palette index of the lift's texture: pure green, so that the lift, or anything drawn
// with its texture, shows on the screen.
constexpr int GREEN_INDEX = 254;
constexpr uint32_t GREEN = 0x00FF00;
// Texture infos of the box room: the room's walls across X, across Y, its floor and
// ceiling; then the same three for the lift.
constexpr int ROOM_X_WALLS = 0;
constexpr int ROOM_Y_WALLS = 1;
constexpr int ROOM_FLOOR_CEILING = 2;
constexpr int LIFT_TOP_BOTTOM = 5;

// The box room with a green lift, every face without a lightmap unless a_Lightmaps.
worldfiles::World GreenLiftRoom(bool a_Lightmaps = false);

// One call that reached the driver.
struct DriverCall
{
    std::string Op; // "World", "Misc", "Gouraud" or a bracket's name
    int Count = 0;
    uint32_t Flags = 0;
    float Alpha = 0;
    bool Lightmap = false;
    kyDriver_THandle Texture = nullptr;
    float MeanZ = 0;
    kyTLVertex First = {};
    kyDriver_FaceInfo Face = {}; // as the renderer left it for this call
};

// Wraps the running driver's polygon and bracket slots while it lives; one at a time.
class DriverRecorder
{
public:
    explicit DriverRecorder(kyDriverTable* a_Table);
    ~DriverRecorder();
    DriverRecorder(const DriverRecorder&) = delete;
    DriverRecorder& operator=(const DriverRecorder&) = delete;

    const std::vector<DriverCall>& Calls() const { return m_Calls; }
    std::vector<DriverCall> Calls(const std::string& a_Op) const;
    void Clear() { m_Calls.clear(); }
    // The bracket of that name returns false from now on.
    void Fail(const std::string& a_Op) { m_Failing = a_Op; }

private:
    static DriverRecorder* s_Current;
    static kyDriver_Bool Bracket(const char* a_Op, kyDriver_Bool (*a_Original)());
    void Record(DriverCall a_Call, const kyTLVertex* a_Vertices, int a_Count);

    kyDriverTable* m_Table;
    kyDriverTable m_Original;
    std::vector<DriverCall> m_Calls;
    std::string m_Failing;
};

class WorldRenderTest : public engine_test::EngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the world of a file and adds it to the engine in place of the one before.
    void Load(const worldfiles::World& a_File);
    // Places the camera at a_Eye looking towards a_Forward with Z up (or Y up when looking
    // straight up or down).
    void Look(kyVec3d a_Eye, kyVec3d a_Forward);
    // One frame with the world; the result of the world's render.
    bool RenderFrame();
    uint32_t Centre() const { return ScreenPixel(320, 240); }
    // Screen pixels of that colour in a rectangle.
    int CountColour(uint32_t a_Colour, int a_Left, int a_Top, int a_Width, int a_Height) const;

    kyWorld* m_World = nullptr;
    kyCamera* m_Camera = nullptr;
    std::unique_ptr<DriverRecorder> m_Recorder;
};
} // namespace worldrender_test
