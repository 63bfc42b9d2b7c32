#pragma once
// A sub level: one playable area of a level, known by the name of its section in the
// game settings file. It owns its world, the game objects made for it and their lists,
// the script objects that stand for them in its level script and the loaded script,
// and steps their frame calls on the game clock. Counted: the game, its level, the
// engine wrapper and every game object in it share it.
//
// The game objects carry the list nodes; they link their active and removal nodes
// through the sub level as their flags change, and the sub level links the all-objects
// node when it takes an object in. Every list takes new nodes at its head, so walks
// meet the newest object first, and an unlinked node keeps its own links, so that a
// walk can go on from it.

#include "WexLinkedList.h"
#include "WexRC.h"
#include "WexSortedList.h"
#include "ZephBitmap.h"
#include "ZephEntityList.h"
#include "ZephFrameRateStatistics.h"

#include <memory>
#include <string>
#include <vector>

struct kyWorld;
class CZephGO;
class CZephWSObject;
class CWSRuntimeUnit;

using CZephGONode = CWexLinkedListNode<CZephGO>;
using CZephGOList = CWexLinkedList<CZephGO>;

class CZephSubLevel : public CWexRC
{
public:
    // Simulated time advances in steps of at most this many milliseconds...
    static constexpr int MAX_FRAME_STEP = 125;
    // ...and never lags further behind the game clock than this.
    static constexpr int MAX_FRAME_LAG = 500;

    explicit CZephSubLevel(std::string a_Name);
    ~CZephSubLevel() override;
    CZephSubLevel(const CZephSubLevel&) = delete;
    CZephSubLevel& operator=(const CZephSubLevel&) = delete;

    const std::string& GetName() const { return m_Name; }
    void SetWorldFileName(const std::string& a_FileName) { m_WorldFileName = a_FileName; }
    const std::string& GetWorldFileName() const { return m_WorldFileName; }
    // The world file actually opened; empty while no world file is loaded.
    const std::string& GetWorldFilePath() const { return m_WorldFilePath; }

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

    // Once per frame before rendering: deletes the objects scheduled for removal, then
    // brings the simulated time up to the game clock in steps, calling the active
    // objects in every step (those with a frame-call interval only once it has passed).
    void OnFrameCall();
    // Render calls of the active objects that are not waiting for removal.
    void OnRender();
    int GetFrameCallSteps() const { return m_FrameCallSteps; }
    // Game milliseconds reached by the frame calls; -1 before the first one of a visit.
    int GetTime() const { return m_Time; }
    int GetFirstFrameCallTime() const { return m_FirstFrameCallTime; }
    int GetLastFrameCallTime() const { return m_LastFrameCallTime; }

    // Creates the world from the world file, a new script link table of the game, the
    // group objects and the script; true when the world is there. Entering asserts
    // that no world is loaded yet.
    bool Enter(bool a_Load);
    // An empty world in the engine instead, with the fade bitmap of the game states.
    void CreateEmptyWorld();
    // Deletes every object, takes the bitmaps and the world out of the engine and frees
    // the world. The sub level can be entered again.
    void Exit();

    // Lists the bitmap in the world, which maps it on polygons; drawable on the screen
    // from then on. False when the sub level lists a bitmap of that name already.
    // Asserts that the world is there.
    bool AddBitmap(const CWexRCPointer<CZephBitmap>& a_Bitmap);
    bool GetBitmapHasBeenAdded(const CWexRCPointer<CZephBitmap>& a_Bitmap) const;
    void RemoveBitmap(const CWexRCPointer<CZephBitmap>& a_Bitmap);
    void RemoveAllBitmaps();
    int GetBitmapCount() const { return m_Bitmaps.Count(); }

    void AddSecret() { ++m_NrSecrets; }
    void AddSecretFound() { ++m_NrSecretsFound; }
    void AddShotHit() { ++m_NrShotsHit; }
    int GetNrSecrets() const { return m_NrSecrets; }
    int GetNrSecretsFound() const { return m_NrSecretsFound; }
    int GetNrShotsHit() const { return m_NrShotsHit; }

    CZephFrameRateStatistics& GetKyrrexFrameRate() { return m_KyrrexFrameRate; }
    CZephFrameRateStatistics& GetGameFrameRate() { return m_GameFrameRate; }

    void SetPathRendering(bool a_PathRendering) { m_PathRendering = a_PathRendering; }
    bool GetPathRendering() const { return m_PathRendering; }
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

    // Tests: the frame calls of the run forget the last game time they saw.
    static void ResetFrameClockForTests();

private:
    // Loads the world from the world file; false after an error report.
    bool CreateWorldFromFile();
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
    CZephGOList m_GameObjects;
    CWexSortedList<CZephGO*, std::string> m_GameObjectsByName;
    CZephGOList m_ActiveGameObjects;
    CZephGOList m_GameObjectsToRemove;
    kyWorld* m_KyrrexWorld = nullptr;
    CZephEntityListMgr m_EntityListMgr;
    CZephFrameRateStatistics m_KyrrexFrameRate;
    CZephFrameRateStatistics m_GameFrameRate;
    CZephGO* m_Player = nullptr;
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
    int m_NrShotsHit = 0;
    bool m_PathRendering = false;
    std::vector<std::string> m_LockedTextures;
    // Script objects and the sub level hold each other: Exit releases them.
    std::vector<CWexRCPointer<CZephWSObject>> m_WSObjects;
    std::unique_ptr<CWSRuntimeUnit> m_WSUnit;
};

// For holders of a counted pointer: one reference for the duration of the call.
int ZephGetEntityCount(CWexRCPointer<CZephSubLevel> a_SubLevel, const CEntityName& a_EntityName);
void* ZephGetEntity(CWexRCPointer<CZephSubLevel> a_SubLevel, const CEntityName& a_EntityName, int a_Index);
