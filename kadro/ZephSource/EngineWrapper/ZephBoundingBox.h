#pragma once
// CZephBoundingBox: an axis-aligned box relative to its holder's position, tested in the
// engine world of the sub level it is bound to. The holder keeps the box by value; the
// box holds a counted reference to its sub level.

#include "WexList.h"
#include "WexRC.h"
#include "ZephSubLevel.h"

#include "Engine/kyExtBox.h"
#include "Engine/kyRGBA.h"
#include "Engine/kyVec3d.h"
#include "World/kyCollision.h"

#include <string>
#include <utility>

class CZephActor;
struct kyWorld;

class CZephBoundingBox
{
public:
    using SubLevelPointer = CWexRCPointer<CZephSubLevel>;
    using ActorList = CWexList<CZephActor*>;

    // What the world sweep meets: solid contents of world models and actors.
    static constexpr int32_t SWEEP_CONTENTS = KY_CONTENTS_SOLID_MASK;
    static constexpr int32_t SWEEP_COLLIDE_FLAGS = KY_COLLIDE_MODELS | KY_COLLIDE_ACTORS;

    // No box yet: sweeps run as rays.
    explicit CZephBoundingBox(SubLevelPointer a_SubLevel);
    CZephBoundingBox(SubLevelPointer a_SubLevel, const kyExtBox& a_Box);

    // Null releases the sub level.
    void SetSubLevel(SubLevelPointer a_SubLevel) { m_SubLevel = std::move(a_SubLevel); }
    // The bound sub level's engine world; asserts that there are both.
    kyWorld* GetWorld() const;

    const kyExtBox& GetExtBox() const { return m_Box; }
    void SetExtBox(const kyExtBox& a_Box);
    bool IsValid() const { return m_Valid; }
    kyVec3d GetSize() const;
    void AddMaxY(float a_DeltaY) { m_Box.Max.Y += a_DeltaY; }
    void AddMinY(float a_DeltaY) { m_Box.Min.Y += a_DeltaY; }

    // The box (a ray while none is set) moved from a_From to a_To through the world's
    // models and actors; true on a hit, which fills a_Collision.
    bool TestCollision(const kyVec3d& a_From, const kyVec3d& a_To, int32_t a_UserFlags,
                       kyCollision& a_Collision) const;
    // What the box at a_Position touches (always with its corners); true when something
    // was found, which fills a_Contents.
    bool GetContents(const kyVec3d& a_Position, int32_t a_CollideFlags, int32_t a_UserFlags,
                     kyContents& a_Contents, kyCollision_Callback a_Callback, void* a_Context) const;
    bool GetContents(const kyVec3d& a_Position, int32_t a_CollideFlags, int32_t a_UserFlags,
                     kyContents& a_Contents) const;
    // Replaces the list by the actors that overlap the box at a_Position, each once; one
    // query per actor found plus one. True when the list is not empty.
    bool CollectActors(const kyVec3d& a_Position, ActorList& a_List, int32_t a_UserFlags) const;
    // Whether moving a_Model to a_XForm pushes into the box at a_In; a_Out gets where the
    // box ends up.
    bool TestModelMove(kyWorld_Model* a_Model, const kyXForm3d& a_XForm, const kyVec3d& a_In,
                       kyVec3d& a_Out) const;

    // The twelve edges at a_Position, seen by the engine wrapper's current camera.
    void Render(const kyVec3d& a_Position, const kyRGBA& a_Colour) const;

    // Which box of theirs holders draw: 0 collision, 1 render, 2 dynamic.
    static int GetRenderMode();
    static void CycleRenderMode();
    // "Rendering Bounding Boxes is ON (Render)" and the like.
    static std::string GetRenderModeText(bool a_On);
    // Contents queries run so far, by every box (statistics of the tests and benchmarks).
    static int GetContentsQueryCount();
    // Tests: back to mode 0 and no queries counted.
    static void ResetForTests();

private:
    bool m_Valid = false;
    kyExtBox m_Box = {};
    SubLevelPointer m_SubLevel;
};

// Traces "<name> is (x, y, z)".
void ZephTraceVec3(const kyVec3d& a_Vector, const char* a_Name);
