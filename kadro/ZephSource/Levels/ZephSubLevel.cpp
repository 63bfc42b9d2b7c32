/*
 * Runs a sub level from world creation to teardown: it holds the game objects, drives their frame
 * calls and rendering, and finds them by name. Enter or CreateEmptyWorld sets up the world and
 * lists the sub level with the engine; OnFrameCall and OnRender then walk the active objects, and
 * Exit takes everything down again. Objects join through AddGameObject and leave through
 * RemoveGameObject, which unlinks without deleting. Those scheduled for removal are deleted at the
 * start of a frame call, before any object runs. The last seen game time is shared by all sub
 * levels.
 */
#include "ZephSubLevel.h"

#include "WexFileSystem.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexReleaseStep.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephBuiltinNames.h"
#include "ZephClock.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephGameState.h"
#include "ZephGO.h"
#include "ZephMissions.h"
#include "ZephPreLoadedActor.h"
#include "ZephProgressSettings.h"
#include "ZephSortedListKeys.h"
#include "ZephSoundSystem.h"
#include "ZephSun.h"
#include "ZephWayPointSystem.h"
#include "ZephWorldPolygonList.h"
#include "ZephWSObject.h"

#include "Engine/kyRGBA.h"
#include "Engine/kyVFile.h"
#include "World/kyUser.h"
#include "World/kyWorld.h"

#include <algorithm>

namespace
{
// The latest game time that a frame call of the run saw: the clock never runs back.
int MODULE_PrevNow = ZEPHTIME_NONE;

// Name of both frame rate counters while there is no world; FreeWorld puts it back.
const char* const MODULE_NO_WORLD = "No world loaded";

// Orders the name index by the object's current name. An object's name must therefore not change
// while it is registered, or the sorted search would miss it.
int MODULE_CompareGameObjectName(const std::string& a_Key, CZephGO* const& a_GameObject)
{
    return WexCompare(a_Key, a_GameObject->GetName());
}

int MODULE_CompareGroupName(const std::string& a_Key, const std::string& a_GroupName)
{
    return WexCompareNoCase(a_Key, a_GroupName);
}

// Does not check whether the node is linked already, so callers must pair each add with one
// removal. The links lie in the node itself, so an object needs a separate node for each list it
// is in at the same time.
void MODULE_SetLinked(CZephGOList& a_List, CZephGONode* a_Node, bool a_Add)
{
    if (a_Add)
        a_List.AddHead(a_Node);
    else
        a_List.Remove(a_Node);
}
} // namespace

// Object names are compared with WexCompare, group and bitmap names without regard to case. The
// application's game must exist by now, because it chooses the class of the progress record; the
// record then belongs to this object.
CZephSubLevel::CZephSubLevel(std::string a_Name)
    : m_Name(std::move(a_Name)),
      m_GameObjectsByName(MODULE_CompareGameObjectName,
                          [](CZephGO* const& a_GameObject) { return a_GameObject->GetName(); }),
      m_KyrrexFrameRate(MODULE_NO_WORLD), m_GameFrameRate(MODULE_NO_WORLD),
      m_GroupNames(MODULE_CompareGroupName),
      m_Bitmaps(ZephCompareRCNameNoCase<CZephBitmap>,
                [](const CWexRCPointer<CZephBitmap>& a_Bitmap) { return a_Bitmap->GetName(); }),
      m_Missions(std::make_unique<CZephMissions>())
{
    CZephGame* game = CZephApplication::Instance()->GetGame();
    m_SubLevelSettings.reset(game->CreateSubLevelSettings(m_Name));
    WEXASSERT_MSG(m_SubLevelSettings != NULL, "Error m_SubLevelSettings not created");
}

CZephSubLevel::~CZephSubLevel()
{
    WEXTRACE_SCOPE();
    // The objects leave first: as they go they still reach the missions and the record.
    WexReleaseStep("CZephSubLevel::Exit()", [this] { Exit(); });
    // From here on GetWayPointSystem asserts instead of building a new system that nothing would
    // tear down in order.
    m_Destroying = true;
    m_Missions.reset();
    m_SubLevelSettings.reset();
}

CZephSubLevelSettings* CZephSubLevel::GetSubLevelSettings() const
{
    WEXASSERT(m_SubLevelSettings!=0);
    return m_SubLevelSettings.get();
}

// Builds the system on first use. Exit drops it, so a call after Exit and before destruction
// starts again with a new one.
CZephWayPointSystem* CZephSubLevel::GetWayPointSystem()
{
    if (!m_WayPointSystem)
    {
        WEXASSERT(!m_Destroying);
        m_WayPointSystem = std::make_unique<CZephWayPointSystem>();
        WEXASSERT(m_WayPointSystem!=0);
    }
    return m_WayPointSystem.get();
}

kyWorld* CZephSubLevel::GetKyrrexWorld() const
{
    WEXASSERT(m_KyrrexWorld);
    return m_KyrrexWorld;
}

void CZephSubLevel::SetWorld(kyWorld* a_World)
{
    // Setting the same world again leaves the entity lists alone. On a real change the list
    // manager must follow, since GetEntityCount and GetEntity read through it.
    if (a_World == m_KyrrexWorld)
        return;
    m_KyrrexWorld = a_World;
    m_EntityListMgr.SetWorld(a_World);
}

// The object must not belong to a sub level yet. It is declared and indexed by name before it is
// linked, and it is told of its new sub level only then, so its own handler can already find
// itself here.
void CZephSubLevel::AddGameObject(CZephGO* a_GameObject)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_GameObject != 0);
    WEXASSERT(! a_GameObject->TestSubLevel());
    if (!a_GameObject->GetGroupName().empty())
        AddGroupName(a_GameObject->GetGroupName());
    DeclareGameObject(a_GameObject);
    if (a_GameObject->GetIsRegisteredByName())
    {
        WEXASSERT_MSG(!a_GameObject->GetName().empty(),
                      WexFormat("GO's of type %s must have a non-empty name", WexGetClassName(*a_GameObject).c_str()));
        bool exist = false;
        // Names must be unique among the registered objects, because removal and lookup go by name
        // alone. Objects that are not registered by name may share one.
        m_GameObjectsByName.FindIndex(a_GameObject->GetName(), exist);
        WEXASSERT(! exist);
        m_GameObjectsByName.Add(a_GameObject);
    }
    m_GameObjects.AddHead(a_GameObject->GetListNode());
    a_GameObject->OnSubLevelChange(nullptr, this);
    // Every actor definition in use stays loaded through a preloaded actor.
    const auto* actor = dynamic_cast<const CZephActor*>(a_GameObject);
    // Preloaded actors are left out because they are themselves what keeps a definition loaded;
    // asking for another one on their behalf would serve nothing.
    if (actor && dynamic_cast<const CZephPreLoadedActor*>(actor) == nullptr)
    {
        // This test must come before PreloadActor, which would otherwise make every definition
        // look preloaded.
        if (GET_GLOBAL_SETTING_DebugLoading().GetInt() != 0 && !IsActorPreloaded(actor->GetActorDef()))
            WexTrace("CZephSubLevel::AddGameObject() actor def %s has not been preloaded",
                     actor->GetActorDef()->GetName().c_str());
        PreloadActor(actor->GetActorDef());
    }
}

// The caller keeps the object and must delete it or pass it on. The script side is detached first,
// while the object is still registered and linked.
void CZephSubLevel::RemoveGameObject(CZephGO* a_GameObject)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_GameObject->GetSubLevel()==this);
    DetachScriptObject(a_GameObject);
    if (a_GameObject->GetIsRegisteredByName())
    {
        bool exist = false;
        m_GameObjectsByName.FindIndex(a_GameObject->GetName(), exist);
        WEXASSERT(exist);
        // Takes the entry out by the object's name, which must therefore be the one it was added
        // under.
        m_GameObjectsByName.Remove(a_GameObject->GetName());
    }
    m_GameObjects.Remove(a_GameObject->GetListNode());
    // The object drops its reference to the sub level: keep one until the call is over.
    const CWexRCPointer<CZephSubLevel> self(this);
    a_GameObject->OnSubLevelChange(self, nullptr);
}

// Finds only objects registered by name, and returns null for an unknown name; an empty name
// asserts. GetGameObject is the variant for callers that need the object to exist.
CZephGO* CZephSubLevel::FindGameObject(const std::string& a_Name) const
{
    WEXASSERT(!a_Name.empty());
    bool exist = false;
    const int index = m_GameObjectsByName.FindIndex(a_Name, exist);
    return exist ? m_GameObjectsByName[index] : nullptr;
}

CZephGO* CZephSubLevel::GetGameObject(const std::string& a_Name) const
{
    CZephGO* result = FindGameObject(a_Name);
    WEXASSERT(result);
    return result;
}

// Searches all objects, registered by name or not, without regard to case. New objects go to the
// head of the list, so among several with the same name the one added last is found.
CZephGO* CZephSubLevel::FindGameObjectByWexName(const std::string& a_Name) const
{
    for (const CZephGONode* node = m_GameObjects.GetHead(); node; node = node->m_Next)
        if (WexCompareNoCase(node->m_Object->GetWexName(), a_Name) == CR_EQUAL)
            return node->m_Object;
    return nullptr;
}

void CZephSubLevel::SetGameObjectActive(CZephGONode* a_Node, bool a_Add)
{
    MODULE_SetLinked(m_ActiveGameObjects, a_Node, a_Add);
}

void CZephSubLevel::SetGameObjectToRemove(CZephGONode* a_Node, bool a_Add)
{
    MODULE_SetLinked(m_GameObjectsToRemove, a_Node, a_Add);
}

int CZephSubLevel::GetEntityCount(const CEntityName& a_EntityName)
{
    return m_EntityListMgr.GetEntityList(a_EntityName)->GetCount();
}

void* CZephSubLevel::GetEntity(const CEntityName& a_EntityName, int a_Index)
{
    return m_EntityListMgr.GetEntityList(a_EntityName)->GetEntity(a_Index);
}

// Splits the time since the last call into steps of at most MAX_FRAME_STEP. If that limit were 50
// and 120 had passed, the objects would run with steps of 50, 50 and 20.
void CZephSubLevel::OnFrameCall()
{
    // Comes before the steps so that objects scheduled since the last call are gone before any
    // object runs.
    RemoveScheduledObjects();

    const int now = ZephGetGameClock().GetTime();
    const int prevNow = MODULE_PrevNow;
    WEXASSERT(CZephClock::TimeDiff( now, prevNow ) >= 0);
    MODULE_PrevNow = now;

    // On the first call, and on the first after Exit, the sub level's time starts at the present.
    // That call then runs one step of length 0.
    if (m_Time == ZEPHTIME_NONE)
    {
        m_Time = now;
        m_FirstFrameCallTime = now;
        m_LastFrameCallTime = now;
    }
    // Limits how much time is caught up after a long pause. If the lag limit were 1000, with
    // m_Time at 3000 and now at 5000, the steps would start at 4000 and the time before that would
    // be skipped.
    if (now != ZEPHTIME_NONE && m_Time != ZEPHTIME_NONE && now - m_Time > MAX_FRAME_LAG)
        m_Time = now - MAX_FRAME_LAG;

    m_FrameCallSteps = 0;
    int time = m_Time;
    // The test stands at the end so that the objects get one step even when no time has passed,
    // then with length 0.
    do
    {
        const int step =
            (now == ZEPHTIME_NONE || time == ZEPHTIME_NONE) ? 0 : std::min(now - time, MAX_FRAME_STEP);
        time += step;
        // Set before the step runs, so that an object reading the sub level's time sees the same
        // value that it gets as an argument.
        m_Time = time;
        RunFrameStep(time, step);
        ++m_FrameCallSteps;
    } while (time < now);

    m_Time = now;
    m_LastFrameCallTime = now;
}

// RemoveGameObject does not itself take the node off the removal list. The loop relies on the
// object leaving that list on its way out; otherwise the same head would come up again.
void CZephSubLevel::RemoveScheduledObjects()
{
    // A destructor may schedule further objects: the head is read anew each time.
    while (CZephGONode* node = m_GameObjectsToRemove.GetHead())
    {
        WEXTRACE_SCOPE();
        CZephGO* object = node->m_Object;
        RemoveGameObject(object);
        delete object;
    }
}

void CZephSubLevel::RunFrameStep(int a_Time, int a_Step)
{
    // Objects change the lists during the calls: the walk goes on with the successor
    // that the node has after the call.
    CZephGONode* node = m_ActiveGameObjects.GetHead();
    while (node)
    {
        CZephGO* object = node->m_Object;
        // An object is held to its interval only once its first call has been recorded, so a new
        // object runs at once.
        const bool paced = object->GetFirstFrameCallTime() != ZEPHTIME_NONE &&
                           object->GetFrameCallInterval() != ZEPHTIME_NONE;
        const int lastCall =
            object->GetLastFrameCallTime() == ZEPHTIME_NONE ? 0 : object->GetLastFrameCallTime();
        // The interval must be exceeded, not just reached: with an interval of 100 and a last call
        // at 1000, the object is passed over at 1100 and runs at 1101.
        if (!paced || a_Time - lastCall > object->GetFrameCallInterval())
        {
            object->OnFrameCall(a_Time, a_Step);
            // Recorded after the call, so an object can recognise its first frame call by the
            // unset time.
            if (object->GetFirstFrameCallTime() == ZEPHTIME_NONE)
                object->SetFirstFrameCallTime(a_Time);
            object->SetLastFrameCallTime(a_Time);
        }
        node = node->m_Next;
    }
}

void CZephSubLevel::OnRender()
{
    // Objects scheduled for removal may stay linked until the next frame call; they are passed
    // over so that they are no longer drawn.
    for (CZephGONode* node = m_ActiveGameObjects.GetHead(); node; node = node->m_Next)
        if (!node->m_Object->GetScheduledForDestroy())
            node->m_Object->OnRender();
    if (m_PathRendering)
        RenderPaths();
    else
    {
        FreeDebugPolys();
        ZephFreeWorldObjectList(m_KyrrexWorld);
    }
}

// Both sets of debug polygons are built once and then kept, so later frames cost little. OnRender
// frees them when path rendering is off, and switching it on again builds them from the current
// state.
void CZephSubLevel::RenderPaths()
{
    if (!m_DebugPolys)
    {
        m_DebugPolys = std::make_unique<CWexDebugPolyList>();
        // Drawing goes to whichever list is set globally, so the former list is put back
        // afterwards; otherwise later debug drawing would end up in this sub level's list.
        CWexDebugPolyList* previous = WexSetDebugPolyList(m_DebugPolys.get());
        GetWayPointSystem()->RenderDebug(this);
        WexSetDebugPolyList(previous);
    }
    if (!ZephWorldObjectListExists())
    {
        CWexDebugPolyList& list = ZephGetWorldObjectList();
        // The marker is a cube with sides of 16 units, centred on the sun's origin and drawn in
        // the sun's own colour at full alpha.
        const kyExtBox marker{{-8.0f, -8.0f, -8.0f}, {8.0f, 8.0f, 8.0f}};
        CZephEntityList* suns = m_EntityListMgr.GetEntityList(ENTITY_SUN);
        for (int i = 0; i < suns->GetCount(); ++i)
            if (const SZephSunEntity* sun = suns->GetRecord<SZephSunEntity>(i))
            {
                const kyRGBA colour{sun->m_Colour.R, sun->m_Colour.G, sun->m_Colour.B, 255.0f};
                WexDrawDebugBox(m_KyrrexWorld, sun->m_Origin, marker, colour, 1.0f, &list);
            }
    }
}

void CZephSubLevel::FreeDebugPolys()
{
    if (!m_DebugPolys)
        return;
    // The polygons lie in the world and have to be taken out of it one by one while it still
    // exists. Without a world only the list is dropped.
    if (m_KyrrexWorld)
        for (kyUserPoly* poly : *m_DebugPolys)
            kyWorld_RemovePoly(m_KyrrexWorld, poly);
    m_DebugPolys.reset();
}

void CZephSubLevel::Enter()
{
    WEXTRACE_SCOPE();
    ReportFrameRates();
    // A sub level must be left with Exit before it is entered again, as a second world would
    // replace the first without freeing it.
    WEXASSERT(m_KyrrexWorld==0);
    CreateWorld();
    CZephEngine& engine = *CZephEngine::Instance();
    WEXASSERT(! engine.HasSubLevel( this ));
    engine.AddSubLevel(this);
    CZephGameState::AddFadeBitmap(this);
}

// Unlike Enter, this carries on when no world could be made: it logs the error and still lists the
// sub level with the engine, but returns before adding bitmaps.
void CZephSubLevel::CreateEmptyWorld()
{
    WEXTRACE_SCOPE();
    ReportFrameRates();
    WEXASSERT(m_KyrrexWorld==0);
    SetWorld(kyWorld_Create(nullptr));
    if (m_KyrrexWorld)
        ResetFrameRates("KyrrexFrameRate for empty world", "Game FrameRate for empty world");
    else
    {
        WexLogError(__FILE__, __LINE__, "Cannot create empty world");
        ResetFrameRates("No world created", "No world created");
    }
    CZephEngine& engine = *CZephEngine::Instance();
    WEXASSERT(! engine.HasSubLevel( this ));
    engine.AddSubLevel(this);
    if (!m_KyrrexWorld)
        return;
    // The engine must have loaded its fog bitmap before this point.
    WEXASSERT(engine.GetHideFogBitmapHandle().IsNotNull());
    AddBitmap(engine.GetHideFogBitmapHandle());
    CZephGameState::AddFadeBitmap(this);
}

void CZephSubLevel::Exit()
{
    WEXTRACE_SCOPE();
    // The player goes before the other objects, so they are all still there while it is being
    // removed and deleted.
    if (m_Player)
    {
        CZephGO* player = m_Player;
        RemoveGameObject(player);
        delete player;
    }
    const bool trace = GET_GLOBAL_SETTING_DebugCleanup().GetInt() != 0;
    // The head is read again on each pass because deleting one object may take others with it,
    // which would leave a stored successor dangling.
    while (CZephGONode* node = m_GameObjects.GetHead())
    {
        WEXTRACE_SCOPE();
        CZephGO* object = node->m_Object;
        if (trace)
            WexTrace("CZephSubLevel::Exit() : remove go %s", object->GetName().c_str());
        RemoveGameObject(object);
        delete object;
    }
    m_WSObjects.clear();
    RemoveAllBitmaps();
    // Follows the objects and bitmaps, so whatever they release as they go can still reach the
    // world.
    FreeWorld();
    m_WayPointSystem.reset();
    ResetStatistics();
    m_Time = ZEPHTIME_NONE;
    // Sounds that only this sub level's objects used go; an engine wrapper that was
    // never started has none.
    CZephEngine* engine = CZephEngine::FindInstance();
    if (engine && engine->IsInitialized())
        engine->GetSoundSystem()->RemoveUnusedSounds(false);
    // The script goes last, after every object that may fire an event while it goes.
    m_WSUnit.reset();
}

// Reports the frame rates before resetting them, since the reset ends the measurement. Debug
// polygons and the engine's listing must go before kyWorld_Free, as both depend on the world.
// Without a world the other steps still run.
void CZephSubLevel::FreeWorld()
{
    WEXTRACE_SCOPE();
    ReportFrameRates();
    ResetFrameRates(MODULE_NO_WORLD, MODULE_NO_WORLD);
    ZephFreeWorldObjectList(m_KyrrexWorld);
    FreeDebugPolys();
    RemoveFromEngine();
    if (m_KyrrexWorld)
    {
        kyWorld_Free(m_KyrrexWorld);
        SetWorld(nullptr);
    }
}

void CZephSubLevel::RemoveFromEngine()
{
    // Looks for an existing engine and accepts that there is none, so teardown does not start one.
    CZephEngine* engine = CZephEngine::FindInstance();
    // The engine holds a reference while it lists the sub level, so a sub level on its
    // way out is never listed.
    if (engine && GetUseCount() > 0 && engine->HasSubLevel(this))
        engine->RemoveSubLevel(this);
}

void CZephSubLevel::ReportFrameRates() const
{
    m_KyrrexFrameRate.Report();
    m_GameFrameRate.Report();
}

void CZephSubLevel::ResetFrameRates(const std::string& a_KyrrexName, const std::string& a_GameName)
{
    m_KyrrexFrameRate.Reset(a_KyrrexName);
    m_GameFrameRate.Reset(a_GameName);
}

void CZephSubLevel::ReportError(const std::string& a_Message) const
{
    CZephApplication::ReportError(WexFormat("SubLevel '%s': error: %s", m_Name.c_str(), a_Message.c_str()));
}

// Returns true only for a new lock. Locks are not counted: locking "a" twice gives true and then
// false, and a single UnlockTexture releases it.
bool CZephSubLevel::LockTexture(const std::string& a_Name)
{
    if (std::find(m_LockedTextures.begin(), m_LockedTextures.end(), a_Name) != m_LockedTextures.end())
        return false;
    m_LockedTextures.push_back(a_Name);
    return true;
}

void CZephSubLevel::UnlockTexture(const std::string& a_Name)
{
    const auto it = std::find(m_LockedTextures.begin(), m_LockedTextures.end(), a_Name);
    WEXASSERT_MSG(it != m_LockedTextures.end(), "Texture was not locked !");
    // Tested again after the assertion because erasing the end position is undefined, should the
    // assertion handler return.
    if (it != m_LockedTextures.end())
        m_LockedTextures.erase(it);
}

// The last seen time outlives each sub level, so a test whose clock starts lower than the one
// before would fail the assertion in OnFrameCall without this.
void CZephSubLevel::ResetFrameClockForTests()
{
    MODULE_PrevNow = ZEPHTIME_NONE;
}

// Takes the pointer by value, which holds the sub level for the length of the call; it must not be
// null.
int ZephGetEntityCount(CWexRCPointer<CZephSubLevel> a_SubLevel, const CEntityName& a_EntityName)
{
    return a_SubLevel->GetEntityCount(a_EntityName);
}

// The reference held here ends on return, so the caller needs one of its own for as long as it
// uses the entity.
void* ZephGetEntity(CWexRCPointer<CZephSubLevel> a_SubLevel, const CEntityName& a_EntityName, int a_Index)
{
    return a_SubLevel->GetEntity(a_EntityName, a_Index);
}
