/*
 * Asks the engine world about a box: what it hits on the way, what it overlaps and whether a
 * moving model pushes it. Each query fetches the world from the bound sub level and passes the
 * corners relative to a position given by the caller. Collecting actors is built on the contents
 * query, repeated with a callback that turns down actors already found. The render mode and the
 * query counter belong to the whole program, not to one box.
 */
#include "ZephBoundingBox.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "WexUtils.h"
#include "ZephActor.h"
#include "ZephCollision.h"
#include "ZephEngine.h"

#include <utility>

namespace
{
constexpr int MODULE_RenderModeCount = 3;
constexpr const char* MODULE_RenderModeNames[MODULE_RenderModeCount] = {"Collision", "Render", "Dynamic"};

// Shared by every box, so cycling the mode affects all holders that ask for it.
int MODULE_RenderMode = 0;
int MODULE_ContentsQueryCount = 0;

// What the callback of the repeated contents query knows: the world asked and the actors
// found so far.
struct SCollectContext
{
    kyWorld* m_World;
    // Points at the caller's list itself, not a copy, so the callback sees each actor as soon as
    // it has been added.
    const CZephBoundingBox::ActorList* m_List;
};

// Accepts each actor that is not listed yet, so that the repeated contents query finds a
// new one each time.
bool ZephBoundingBoxCallBack(kyWorld_Model* /*a_Model*/, kyActor* a_Actor, void* a_Context)
{
    WEXASSERT(a_Context != 0);
    const auto* context = static_cast<const SCollectContext*>(a_Context);
    const CZephActor* actor = CZephActor::GetFromKyrrexActor(a_Actor);
    ZephAssertActorCollides(context->m_World, a_Actor);
    // Returning false makes the query pass over a listed actor and look for another. The scan is
    // linear, so the cost grows with the number of actors already found.
    for (CZephActor* listed : *context->m_List)
        if (listed == actor)
            return false;
    return true;
}
} // namespace

CZephBoundingBox::CZephBoundingBox(SubLevelPointer a_SubLevel) : m_SubLevel(std::move(a_SubLevel))
{
}

CZephBoundingBox::CZephBoundingBox(SubLevelPointer a_SubLevel, const kyExtBox& a_Box)
    : m_Valid(true), m_Box(a_Box), m_SubLevel(std::move(a_SubLevel))
{
}

kyWorld* CZephBoundingBox::GetWorld() const
{
    WEXASSERT(m_SubLevel.IsNotNull());
    return m_SubLevel->GetKyrrexWorld();
}

void CZephBoundingBox::SetExtBox(const kyExtBox& a_Box)
{
    m_Box = a_Box;
    // From here on sweeps use the box. AddMinY() and AddMaxY() do not set this flag, so a box that
    // was only adjusted by them still sweeps as a ray.
    m_Valid = true;
}

kyVec3d CZephBoundingBox::GetSize() const
{
    kyVec3d size;
    kyVec3d_Subtract(&m_Box.Max, &m_Box.Min, &size);
    return size;
}

bool CZephBoundingBox::TestCollision(const kyVec3d& a_From, const kyVec3d& a_To, int32_t a_UserFlags,
                                     kyCollision& a_Collision) const
{
    kyWorld* world = GetWorld();
    // Null corners turn the sweep into a ray while no box has been set.
    return kyWorld_Collision(world, m_Valid ? &m_Box.Min : nullptr, m_Valid ? &m_Box.Max : nullptr, &a_From,
                             &a_To, SWEEP_CONTENTS, SWEEP_COLLIDE_FLAGS, a_UserFlags, nullptr, nullptr,
                             &a_Collision);
}

bool CZephBoundingBox::GetContents(const kyVec3d& a_Position, int32_t a_CollideFlags, int32_t a_UserFlags,
                                   kyContents& a_Contents, kyCollision_Callback a_Callback,
                                   void* a_Context) const
{
    kyWorld* world = GetWorld();
    ++MODULE_ContentsQueryCount;
    // Unlike the sweep, this does not look at m_Valid: a box never set is passed with its zero
    // corners, a single point at a_Position.
    return kyWorld_GetContents(world, &a_Position, &m_Box.Min, &m_Box.Max, a_CollideFlags, a_UserFlags,
                               a_Callback, a_Context, &a_Contents);
}

bool CZephBoundingBox::GetContents(const kyVec3d& a_Position, int32_t a_CollideFlags, int32_t a_UserFlags,
                                   kyContents& a_Contents) const
{
    return GetContents(a_Position, a_CollideFlags, a_UserFlags, a_Contents, nullptr, nullptr);
}

bool CZephBoundingBox::CollectActors(const kyVec3d& a_Position, ActorList& a_List, int32_t a_UserFlags) const
{
    // Emptied first, because an actor left over from an earlier call would be turned down by the
    // callback yet remain in the result.
    while (a_List.Count() > 0)
        a_List.RemoveAt(0);
    kyContents contents = {};
    SCollectContext context = {GetWorld(), &a_List};
    // With two overlapping actors the first query finds one, the second finds the other and the
    // third fails, which ends the loop. It ends only because every find goes into the list that
    // the callback checks; without the Add() the same actor would be found for ever.
    while (
        GetContents(a_Position, KY_COLLIDE_ACTORS, a_UserFlags, contents, ZephBoundingBoxCallBack, &context))
        a_List.Add(CZephActor::GetFromKyrrexActor(contents.Actor));
    return a_List.Count() > 0;
}

bool CZephBoundingBox::TestModelMove(kyWorld_Model* a_Model, const kyXForm3d& a_XForm, const kyVec3d& a_In,
                                     kyVec3d& a_Out) const
{
    kyWorld* world = GetWorld();
    return kyWorld_ModelCollision(world, a_Model, &a_XForm, &m_Box.Min, &m_Box.Max, &a_In, &a_Out);
}

void CZephBoundingBox::Render(const kyVec3d& a_Position, const kyRGBA& a_Colour) const
{
    const CZephEngine::CameraPointer camera = CZephEngine::Instance()->GetCurrentCamera();
    // The casts cut off the fraction of a colour channel, so 127.9 is drawn as 127.
    WexDrawExtBox(GetWorld(), camera->GetXForm(), a_Position, m_Box, static_cast<int>(a_Colour.R),
                  static_cast<int>(a_Colour.G), static_cast<int>(a_Colour.B));
}

int CZephBoundingBox::GetRenderMode()
{
    return MODULE_RenderMode;
}

void CZephBoundingBox::CycleRenderMode()
{
    // Steps 0, 1, 2 and back to 0, which keeps the mode a valid index into the names.
    MODULE_RenderMode = (MODULE_RenderMode + 1) % MODULE_RenderModeCount;
}

std::string CZephBoundingBox::GetRenderModeText(bool a_On)
{
    return WexFormat("Rendering Bounding Boxes is %s (%s)", a_On ? "ON" : "OFF",
                     MODULE_RenderModeNames[MODULE_RenderMode]);
}

int CZephBoundingBox::GetContentsQueryCount()
{
    return MODULE_ContentsQueryCount;
}

void CZephBoundingBox::ResetForTests()
{
    MODULE_RenderMode = 0;
    MODULE_ContentsQueryCount = 0;
}

void ZephTraceVec3(const kyVec3d& a_Vector, const char* a_Name)
{
    WexTrace("%s is (%f, %f, %f)", a_Name, a_Vector.X, a_Vector.Y, a_Vector.Z);
}
