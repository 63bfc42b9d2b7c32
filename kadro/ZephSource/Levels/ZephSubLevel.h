#pragma once
// A sub level: one playable area of a level, known by the name of its section in the
// game settings file. It owns its world, the game objects made for it and their lists,
// the script objects that stand for them in its level script and the loaded script, its
// way-point graph, its missions and its progress record, and steps the frame calls of
// its objects on the game clock. Counted: the game, its level, the engine wrapper and
// every game object in it share it.
//
// The game objects carry the list nodes; they link their active and removal nodes
// through the sub level as their flags change, and the sub level links the all-objects
// node when it takes an object in. Every list takes new nodes at its head, so walks
// meet the newest object first, and an unlinked node keeps its own links, so that a
// walk can go on from it.

#include "WexLinkedList.h"
#include "WexRC.h"
#include "WexSortedList.h"
#include "WexUtils.h"
#include "ZephBitmap.h"
#include "ZephEntityList.h"
#include "ZephFrameRateStatistics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct kyWorld;
class CZephActorDef;
class CZephGO;
class CZephMissions;
class CZephSubLevelSettings;
class CZephWayPointSystem;
class CZephWSObject;
class CWSRuntimeUnit;

using CZephGONode = CWexLinkedListNode<CZephGO>;
using CZephGOList = CWexLinkedList<CZephGO>;
using CZephGOIterator = CWexLinkedListIterator<CZephGO>;

class CZephSubLevel : public CWexRC
{
public:
    // Simulated time advances in steps of at most this many milliseconds...
    static constexpr int MAX_FRAME_STEP = 125;
    // ...and never lags further behind the game clock than this.
    static constexpr int MAX_FRAME_LAG = 500;

    // Asserts that the application has a game, whose factory makes the progress record.
    explicit CZephSubLevel(std::string a_Name);
    // Leaves the sub level, then deletes the missions and the progress record.
    ~CZephSubLevel() override;
    CZephSubLevel(const CZephSubLevel&) = delete;
    CZephSubLevel& operator=(const CZephSubLevel&) = delete;

    const std::string& GetName() const { return m_Name; }
    void SetWorldFileName(const std::string& a_FileName) { m_WorldFileName = a_FileName; }
    const std::string& GetWorldFileName() const { return m_WorldFileName; }
    // The world file actually opened; empty until a world file is loaded.
    const std::string& GetWorldFilePath() const { return m_WorldFilePath; }
    // Asserts that the record is there.
    CZephSubLevelSettings* GetSubLevelSettings() const;
    CZephMissions* GetMissions() const { return m_Missions.get(); }

    // Asserts that the world is there.
    kyWorld* GetKyrrexWorld() const;
    bool HasKyrrexWorld() const { return m_KyrrexWorld != nullptr; }
    // The entity lists follow the world; the same world keeps them.
    void SetWorld(kyWorld* a_World);

    // Game objects. The sub level owns what it takes in and deletes it when it takes it
    // out again (frame call, Exit). An object registered by name needs a name unique in
    // the sub level.
    void AddGameObject(CZephGO* a_GameObject);
    void RemoveGameObject(CZephGO* a_GameObject);
    // Exact as to case; null when absent.
    CZephGO* FindGameObject(const std::string& a_Name) const;
    // As FindGameObject; asserts that the object is there.
    CZephGO* GetGameObject(const std::string& a_Name) const;
    // Without regard to case; the newest of several matches.
    CZephGO* FindGameObjectByWexName(const std::string& a_Name) const;
    const CZephGOList& GetGameObjects() const { return m_GameObjects; }
    const CZephGOList& GetActiveGameObjects() const { return m_ActiveGameObjects; }
    const CZephGOList& GetGameObjectsToRemove() const { return m_GameObjectsToRemove; }
    // Walks of the three lists from the head; a walk takes the next node only when asked
    // for it, so an object may leave the list while it is the current one.
    CZephGOIterator GetGameObjectIterator() const { return CZephGOIterator(&m_GameObjects); }
    CZephGOIterator GetActiveObjectIterator() const { return CZephGOIterator(&m_ActiveGameObjects); }
    CZephGOIterator GetRemovalIterator() const { return CZephGOIterator(&m_GameObjectsToRemove); }
    int GetGroupNameCount() const { return m_GroupNames.Count(); }
    const std::string& GetGroupName(int a_Index) const { return m_GroupNames[a_Index]; }
    // Called by the game objects only: link the node at the head of the list, or unlink it.
    void SetGameObjectActive(CZephGONode* a_Node, bool a_Add);
    void SetGameObjectToRemove(CZephGONode* a_Node, bool a_Add);
    // The player sets itself when it enters and null when it leaves.
    void SetPlayer(CZephGO* a_Player) { m_Player = a_Player; }
    CZephGO* GetPlayer() const { return m_Player; }

    // Entities of the world by class name, listed on first request.
    int GetEntityCount(const CEntityName& a_EntityName);
    void* GetEntity(const CEntityName& a_EntityName, int a_Index);
    CZephEntityListMgr& GetEntityListMgr() { return m_EntityListMgr; }
    // Made empty on the first request; loading fills it from the path entities.
    CZephWayPointSystem* GetWayPointSystem();

    // Once per frame before rendering: deletes the objects scheduled for removal, then
    // brings the simulated time up to the game clock in steps, calling the active
    // objects in every step (those with a frame-call interval only once it has passed).
    void OnFrameCall();
    // Render calls of the active objects that are not waiting for removal; then, while
    // path rendering is on, the way-point graph and the sun markers in the world, built
    // once and taken out again when it goes off.
    void OnRender();
    int GetFrameCallSteps() const { return m_FrameCallSteps; }
    // The same, by the name of the game's frame information.
    int GetStepCount() const { return GetFrameCallSteps(); }
    // Game milliseconds reached by the frame calls; -1 before the first one of a visit.
    int GetTime() const { return m_Time; }
    int GetFirstFrameCallTime() const { return m_FirstFrameCallTime; }
    int GetLastFrameCallTime() const { return m_LastFrameCallTime; }

    // Loads the sub level (CreateWorld) and hands it to the engine wrapper with the fade
    // bitmap of the game states. Asserts that no world is loaded yet.
    void Enter();
    // The whole load: the world from the world file, a new script link table of the
    // game, the program's 3D bitmaps, the player, the way points and the objects of the
    // factories, the preloaded actors, the groups and the script, the world's init event
    // and the ready call of every object. A world file that does not load fails an
    // assertion.
    void CreateWorld();
    // The world phase alone, which needs no engine wrapper (benchmarks and tests of the
    // world take only this). The world file's name is a bare name in the levels folder
    // (else the install CD) or, from the command line, a path; false after an error
    // report.
    bool CreateWorldFromFile();
    // An empty world in the engine instead, with the fade bitmap of the game states.
    void CreateEmptyWorld();
    // Deletes the player and every other object (newest first), releases the script
    // objects, takes the bitmaps and the world out of the engine, frees the world and
    // the way points, resets the statistics and unloads the script last. Stores nothing;
    // names, group names, the record and the missions stay. The sub level can be entered
    // again.
    void Exit();

    // Lists the bitmap in the world, which maps it on polygons; drawable on the screen
    // from then on. Only between frames, and only a bitmap not added yet (ask
    // GetBitmapHasBeenAdded first). False when the engine refused it; the sub level
    // lists it all the same.
    bool AddBitmap(const CWexRCPointer<CZephBitmap>& a_Bitmap);
    // By the bitmap's own list of sub levels.
    bool GetBitmapHasBeenAdded(const CWexRCPointer<CZephBitmap>& a_Bitmap) const;
    // Asserts that the bitmap was added.
    void RemoveBitmap(const CWexRCPointer<CZephBitmap>& a_Bitmap);
    void RemoveAllBitmaps();
    int GetBitmapCount() const { return m_Bitmaps.Count(); }

    // Each actor definition in use stays loaded through one preloaded actor, far outside
    // the world.
    // False when no definition of that actor file loads.
    bool PreloadActorByName(const std::string& a_Name);
    void PreloadActor(const CWexRCPointer<CZephActorDef>& a_ActorDef);
    bool IsActorPreloaded(const CWexRCPointer<CZephActorDef>& a_ActorDef) const;

    // Statistics of the visit: secrets, the enemies the player killed, the player's shots
    // and those of them that hit.
    void AddSecret() { ++m_NrSecrets; }
    void AddSecretFound() { ++m_NrSecretsFound; }
    void AddEnemyKilled() { ++m_NrEnemiesKilled; }
    void AddShot() { ++m_NrShotsTotal; }
    void AddShotHit() { ++m_NrShotsHit; }
    int GetNrSecrets() const { return m_NrSecrets; }
    int GetNrSecretsFound() const { return m_NrSecretsFound; }
    int GetNrEnemiesKilled() const { return m_NrEnemiesKilled; }
    int GetNrShotsTotal() const { return m_NrShotsTotal; }
    int GetNrShotsHit() const { return m_NrShotsHit; }
    // Into the progress record (flushed) and, per sub level, NrSecrets and NrRirizivs of
    // the game settings file; then the counters start again.
    void StoreStatistics();
    // Game milliseconds of this visit, or the record's time when there was no frame call
    // since the last reset; 0 for a sub level not completed.
    int GetTimePlayed() const;
    // Both 0 for a sub level not completed; a sub level not loaded answers what the
    // settings files stored.
    void GetSecretCounts(int& a_Total, int& a_Found) const;

    CZephFrameRateStatistics& GetKyrrexFrameRate() { return m_KyrrexFrameRate; }
    CZephFrameRateStatistics& GetGameFrameRate() { return m_GameFrameRate; }

    void SetPathRendering(bool a_PathRendering) { m_PathRendering = a_PathRendering; }
    bool GetPathRendering() const { return m_PathRendering; }
    // Appends one line per object class (count, enabled, near the camera), sorted
    // without regard to case, and the totals.
    void MemReport(std::string& a_Report) const;
    // "SubLevel '<name>': error: <message>", counted by the application.
    void ReportError(const std::string& a_Message) const;
    // One animator per texture: false when the name is locked already.
    bool LockTexture(const std::string& a_Name);
    // Asserts that the name is locked.
    void UnlockTexture(const std::string& a_Name);

    // The level script. Objects with a WexName are declared as they join; the groups
    // and the script follow once all objects are there.
    // Adds the name, made a WexName, unless it is there already without regard to case.
    void AddGroupName(const std::string& a_GroupName);
    // One script object per group name, declared to the game's link table; true.
    bool DeclareGroupObjects();
    // Loads and links the script beside the world file ("<world>.wso", its log
    // "<world>.log"); false without one. A script that does not load fails an assertion.
    bool LoadScript();
    // Null while the sub level has no script.
    CWSRuntimeUnit* GetWSUnit() const { return m_WSUnit.get(); }
    // The number of the script unit loaded last, one of its own for every unit loaded in
    // the run; 0 before the first.
    int64_t GetWSUnitSerial() const { return m_WSUnitSerial; }

    // Tests: the frame calls of the run forget the last game time they saw.
    static void ResetFrameClockForTests();

private:
    // The other phases of CreateWorld.
    bool PreloadDataBeforeGameObjects();
    bool CreateObjectsFromEntities();
    bool PreloadDataAfterGameObjects();
    // The game's player, placed at the world's start entity (see CZephPlayer).
    CZephGO* CreatePlayerFromEntity();
    // Each duplicated WexName once, as a warning.
    void CheckWexNames() const;
    // Preloads the actors that the actor INI files matching the pattern ask for.
    void CheckActorFiles(const std::string& a_Pattern);
    void PreloadParticleActors(const std::string& a_ActorName);
    // The six counters 0, no frame call since.
    void ResetStatistics();
    void FreeDebugPolys();
    void RenderPaths();
    void RunFrameStep(int a_Time, int a_Step);
    void RemoveScheduledObjects();
    void ReportFrameRates() const;
    void ResetFrameRates(const std::string& a_KyrrexName, const std::string& a_GameName);
    void FreeWorld();
    void RemoveFromEngine();
    // Makes and declares the script object of an object with a WexName.
    void DeclareGameObject(CZephGO* a_GameObject);
    // The object's script object no longer reaches it.
    void DetachScriptObject(CZephGO* a_GameObject);

    std::string m_Name;
    bool m_Destroying = false;
    std::unique_ptr<CZephSubLevelSettings> m_SubLevelSettings;
    CZephGOList m_GameObjects;
    CWexSortedList<CZephGO*, std::string> m_GameObjectsByName;
    CZephGOList m_ActiveGameObjects;
    CZephGOList m_GameObjectsToRemove;
    kyWorld* m_KyrrexWorld = nullptr;
    CZephEntityListMgr m_EntityListMgr;
    CZephFrameRateStatistics m_KyrrexFrameRate;
    CZephFrameRateStatistics m_GameFrameRate;
    CZephGO* m_Player = nullptr;
    std::unique_ptr<CWexDebugPolyList> m_DebugPolys;
    CWexSortedList<std::string> m_GroupNames;
    std::string m_WorldFileName;
    std::string m_WorldFilePath;
    CWexSortedList<CWexRCPointer<CZephBitmap>, std::string> m_Bitmaps;
    int m_FirstFrameCallTime = -1;
    int m_LastFrameCallTime = -1;
    int m_Time = -1;
    int m_FrameCallSteps = 0;
    int m_NrSecrets = 0;
    int m_NrSecretsFound = 0;
    int m_NrRirizivs = 0;
    int m_NrEnemiesKilled = 0;
    int m_NrShotsTotal = 0;
    int m_NrShotsHit = 0;
    std::unique_ptr<CZephMissions> m_Missions;
    std::vector<std::string> m_LockedTextures;
    // Script objects and the sub level hold each other: Exit releases them.
    std::vector<CWexRCPointer<CZephWSObject>> m_WSObjects;
    std::unique_ptr<CWSRuntimeUnit> m_WSUnit;
    int64_t m_WSUnitSerial = 0;
    std::unique_ptr<CZephWayPointSystem> m_WayPointSystem;
    bool m_PathRendering = false;
};

// For holders of a counted pointer: one reference for the duration of the call.
int ZephGetEntityCount(CWexRCPointer<CZephSubLevel> a_SubLevel, const CEntityName& a_EntityName);
void* ZephGetEntity(CWexRCPointer<CZephSubLevel> a_SubLevel, const CEntityName& a_EntityName, int a_Index);
