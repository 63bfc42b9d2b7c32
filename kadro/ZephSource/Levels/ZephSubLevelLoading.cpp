// The sub level's load: the world from its world file, the program's bitmaps in it, the
// player and the objects of the game's factories, the way points, the preloaded actors,
// the script, and the bookkeeping of the bitmaps that sub levels and bitmaps share.

#include "ZephSubLevel.h"

#include "WexFileSystem.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexTrace.h"
#include "WexUtils.h"
#include "ZephActorDef.h"
#include "ZephActorDefMgr.h"
#include "ZephActorSettings.h"
#include "ZephApplication.h"
#include "ZephBitmapMgr.h"
#include "ZephBuiltinNames.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephGame.h"
#include "ZephGlobalSettings.h"
#include "ZephGO.h"
#include "ZephLoadUpdater.h"
#include "ZephPlayer.h"
#include "ZephPreLoadedActor.h"
#include "ZephSun.h"
#include "ZephWayPointSystem.h"
#include "ZephWorld.h"

#include "win32/File.h"
#include "win32/Time.h"
#include "World/kyWorld.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace
{
// Turns a world file into a running sub level in phases that build on one another: world, bitmaps,
// objects, preloaded actors, script, ready calls. CreateWorld runs the phases in that order and
// asserts after the ones whose failure would leave the next without its data. The phases share the
// object list and the world pointer of the sub level, so objects made early can be searched by
// later steps. Bitmaps are recorded on two sides, in the bitmap's list of sub levels and in the
// sub level's list of bitmaps, and adding and removing keep both in step with the engine's world.
const char* const MODULE_NO_WORLD = "No world loaded";

bool MODULE_IsLoadingTraced()
{
    return GET_GLOBAL_SETTING_DebugLoading().GetInt() != 0;
}

// Read from the settings at each call; without an entry the folder is taken relative to the
// current directory.
std::string MODULE_LevelsFolder()
{
    return CWexSetting("LevelsFolder", "Folders", ".\\Levels").GetValue();
}

// The name without folder and extension.
std::string MODULE_BaseName(const std::string& a_Path)
{
    std::string name;
    WexSplitPath(a_Path, nullptr, nullptr, &name, nullptr);
    return name;
}

// The actor file of a name, without folder. Definitions are known by their file name
// with regard to case: an ".act" extension stays as written, any other becomes ".ACT".
std::string MODULE_ActorFileName(const std::string& a_Name)
{
    // For example, "Props\Door.Act" gives "Door.Act", while "Door" and "Door.ini" both give
    // "Door.ACT".
    std::string extension;
    WexSplitPath(a_Name, nullptr, nullptr, nullptr, &extension);
    return MODULE_BaseName(a_Name) + (WexCompareNoCase(extension, ".act") == CR_EQUAL ? extension : ".ACT");
}

CZephActorDefMgr* MODULE_ActorDefMgr()
{
    CZephActorDefMgr* manager = CZephEngine::Instance()->GetActorDefMgr();
    WEXASSERT(manager);
    return manager;
}
} // namespace

// Expects a sub level without a world but with a world file name. The local result is reused for
// each phase, and an assertion follows at once, so a failure is reported by the name of its own
// phase.
void CZephSubLevel::CreateWorld()
{
    WEXTRACE_SCOPE();
    const CZephLoadUpdater step(WexFormat("CZephSubLevel::CreateWorld( '%s')", m_WorldFileName.c_str()));
    bool result = CreateWorldFromFile();
    WEXASSERT_MSG(result, "CreateWorldFromFile() fails");
    // A new link table before any object of the sub level is declared.
    CZephApplication::Instance()->GetGame()->CreateScriptEnv();
    result = PreloadDataBeforeGameObjects();
    WEXASSERT_MSG(result, "PreloadDataBeforeGameObjects() fails");
    result = CreateObjectsFromEntities();
    WEXASSERT_MSG(result, "CreateObjectsFromEntities() fails");
    result = PreloadDataAfterGameObjects();
    WEXASSERT_MSG(result, "PreloadDataAfterGameObjects() fails");
    // Comes after the last phase that adds objects and before LoadScript, because linking the
    // script needs the names declared in the link table by then.
    DeclareGroupObjects();
    // Without a script file the sub level runs without a script.
    LoadScript();
    // The init event waits until the script has been loaded, so that a script can already be there
    // to receive it.
    CZephWorld::FireWorldInitEvent(this);
    // Walks from the newest object to the oldest, so the player, which was added first, gets its
    // ready call last. An object added during one of these calls goes in at the head, behind the
    // walk, and is not reached by this loop.
    for (CZephGONode* node = m_GameObjects.GetHead(); node; node = node->m_Next)
        node->m_Object->CallDoOnSubLevelReady();
}

// Tries the levels folder first and the CD only for a bare name; the variable path follows along,
// so that later messages and the stored path name the file that was tried last. The member path is
// set only on success. On failure the function logs the reason and returns false, leaving it to
// the caller to assert.
bool CZephSubLevel::CreateWorldFromFile()
{
    WEXTRACE_SCOPE();
    WEXASSERT(m_WorldFileName.compare("")!=0);
    WEXASSERT(m_KyrrexWorld==0);
    // A bare name lies in the levels folder, else on the install CD; a path (from the
    // command line) is opened as it is.
    const bool bare = ZephIsBareFileName(m_WorldFileName);
    // With the default folder, "a.wld" becomes ".\Levels\a.wld"; a name that already has a folder
    // is left untouched.
    std::string path = bare ? MODULE_LevelsFolder() + "\\" + m_WorldFileName : m_WorldFileName;
    const bool traced = MODULE_IsLoadingTraced();
    CWexKyrrexFile file;
    // A path that fails to open skips the CD branch and ends at the IsOpen check below.
    if (!file.Open(path) && bare)
    {
        const CWexSetting& cdrom = GET_GLOBAL_SETTING_InstallCDROM();
        const std::string drive = cdrom.GetValue();
        if (traced)
        {
            WexTrace("CZephSubLevel::CreateWorldFromFile(): Cannot open worldfile %s on harddisk",
                     path.c_str());
            WexTrace("CZephSubLevel::CreateWorldFromFile(): About to check CDROM drive '%s' (setting '%s' in "
                     "section "
                     "'%s' in file '%s')",
                     drive.c_str(), cdrom.GetName().c_str(), cdrom.GetSection().c_str(),
                     cdrom.GetIniFileName().c_str());
        }
        // Only the first character of the setting counts, so "D", "D:" and "D:\" all lead to
        // "D:\Data\Levels\". The cast matters because isalpha is undefined for negative char
        // values. An empty or non-letter setting leaves path at the hard disk name.
        if (!drive.empty() && std::isalpha(static_cast<unsigned char>(drive[0])))
        {
            path = WexFormat("%c:\\Data\\Levels\\%s", drive[0], m_WorldFileName.c_str());
            if (traced)
                WexTrace("CZephSubLevel::CreateWorldFromFile(): look for worldfile %s on CDROM",
                         path.c_str());
            // Checked apart from opening, so that the log tells a missing file from one that is
            // there but cannot be opened.
            if (!WexFileExists(path))
                WexLogError(
                    __FILE__, __LINE__,
                    WexFormat("CZephSubLevel::CreateWorldFromFile(): Cannot find worldfile %s on CDROM",
                              path.c_str()));
            else if (!file.Open(path))
                WexLogError(
                    __FILE__, __LINE__,
                    WexFormat("CZephSubLevel::CreateWorldFromFile(): Cannot open worldfile %s on CDROM",
                              path.c_str()));
        }
        else
            WexLogError(
                __FILE__, __LINE__,
                WexFormat("CZephSubLevel::CreateWorldFromFile(): Invalid setting for CDROM drive: '%s' "
                          "(setting '%s' in section '%s' in file '%s')",
                          drive.c_str(), cdrom.GetName().c_str(), cdrom.GetSection().c_str(),
                          cdrom.GetIniFileName().c_str()));
    }
    // Reached by each way of failing above, so a failed CD attempt logs its specific reason first
    // and this general line after it.
    if (!file.IsOpen())
    {
        WexLogError(
            __FILE__, __LINE__,
            WexFormat("CZephSubLevel::CreateWorldFromFile(): Cannot open worldfile %s", path.c_str()));
        return false;
    }

    WexTrace("CZephSubLevel::CreateWorldFromFile('%s')", path.c_str());
    {
        const CZephLoadUpdater step(WexFormat("CZephSubLevel::CreateWorldFromFile( %s )", path.c_str()));
        // The file has to stay open until the world has been made from it. SetWorld also takes a
        // null result, which the check after the close deals with.
        SetWorld(kyWorld_Create(file.GetFile()));
    }
    file.Close();
    if (m_KyrrexWorld == nullptr)
    {
        WexLogError(__FILE__, __LINE__, WexFormat("Cannot create world from file %s", path.c_str()));
        ResetFrameRates(MODULE_NO_WORLD, MODULE_NO_WORLD);
        return false;
    }
    // Kept for what lies beside the world file: the script is looked for by this path, so it must
    // be set before LoadScript runs.
    m_WorldFilePath = path;
    ResetFrameRates(WexFormat("KyrrexFrameRate for %s", path.c_str()),
                    WexFormat("Game FrameRate for %s", path.c_str()));
    m_KyrrexFrameRate.SetDescription("This framerates includes ONLY the rendering of the world");
    m_GameFrameRate.SetDescription(
        "This framerates includes BOTH the rendering of the world AND the update of the "
        "game-objects (Ririzivs, Spouts, Doors, etc..)");
    return true;
}

// Walks the program's registered file names and puts each 3D bitmap into the world. Bitmaps come
// from the engine's manager and may already exist from another sub level, so alpha bitmap and
// colour key are set on each pass, while adding to the world depends on this sub level's own
// record.
bool CZephSubLevel::PreloadDataBeforeGameObjects()
{
    WEXTRACE_SCOPE();
    const CZephLoadUpdater step("CZephSubLevel::PreloadDataBeforeGameObjects(void): add bitmaps to world");
    if (MODULE_IsLoadingTraced())
        WexTrace("Add bitmaps to world...");
    CWexFileSystem* fileSystem = CWexFileSystem::GetInstance();
    CZephBitmapMgr* bitmaps = CZephEngine::Instance()->GetBitmapMgr();
    for (int i = 0; i < fileSystem->GetFileNameCount(); ++i)
    {
        const auto* fileName = dynamic_cast<const CZeph3DBitmapFileName*>(fileSystem->GetFileName(i));
        // An alpha bitmap name is itself a kind of 3D bitmap name and would pass the first cast.
        // It is left out here because it is attached through the bitmap that refers to it, not
        // listed in the world by itself.
        if (fileName == nullptr || dynamic_cast<const CZephAlphaBitmapFileName*>(fileName) != nullptr)
            continue;
        const CWexRCPointer<CZephBitmap> bitmap = bitmaps->GetOrAddBitmapFromFileName(*fileName);
        WEXASSERT(bitmap.IsNotNull());
        if (const CZephAlphaBitmapFileName* alpha = fileName->GetAlphaBitmapFileName())
        {
            WEXASSERT_MSG(alpha->IsConstructed(),
                          "m_AlphaBitmapFileName==0 || m_AlphaBitmapFileName->IsConstructed()");
            bitmap->SetAlphaBitmapByName(*alpha);
        }
        if (fileName->GetHasColorKey())
            bitmap->SetColorKey(true, fileName->GetColorKey(), fileName->GetColorKeyIfPresent());
        // Two file names can lead to the same bitmap, and AddBitmap asserts on a second addition.
        if (!GetBitmapHasBeenAdded(bitmap))
        {
            const bool result = AddBitmap(bitmap);
            WEXASSERT(result);
        }
    }
    return true;
}

// The order here matters: player, sun numbers, way points, then the factories, which receive the
// way-point system as an argument. Doors can be matched to way points only after the factories
// have made them.
bool CZephSubLevel::CreateObjectsFromEntities()
{
    WEXTRACE_SCOPE();
    const CZephLoadUpdater step("CZephSubLevel::CreateObjectsFromEntities()");
    // The player is the first object of every sub level.
    if (CZephGO* player = CreatePlayerFromEntity())
        AddGameObject(player);

    // Each sun record gets its position in the list written into the world's own entity data,
    // before the factories read the entities.
    CZephEntityList* suns = m_EntityListMgr.GetEntityList(ENTITY_SUN);
    for (int i = 0; i < suns->GetCount(); ++i)
        if (suns->GetEntitySize(i) >= static_cast<int>(offsetof(SZephSunEntity, m_Index) + sizeof(int32_t)))
            static_cast<SZephSunEntity*>(suns->GetEntity(i))->m_Index = i;

    const bool traced = MODULE_IsLoadingTraced();
    if (traced)
        WexTrace("Processing path entities...");
    CZephWayPointSystem* wayPoints = GetWayPointSystem();
    wayPoints->CreateFromEntities(this);

    if (traced)
        WexTrace("Processing entities...");
    // The game keeps its factories sorted by entity class name.
    const CZephGame* game = CZephApplication::Instance()->GetGame();
    for (int f = 0; f < game->GetGOFactoryCount(); ++f)
    {
        const CZephGame::GOFactoryPointer factory = game->GetGOFactory(f);
        const CZephEntityList* entities = m_EntityListMgr.GetEntityList(factory->GetEntityName());
        for (int i = 0; i < entities->GetCount(); ++i)
        {
            // A record shorter than the factory reads makes no object (reported).
            if (!entities->HasRoomFor(i, factory->GetRecordSize()))
                continue;
            // A factory may return null for an entity it makes nothing from; otherwise the sub
            // level takes ownership of the object.
            if (CZephGO* object = factory->Create(wayPoints, entities->GetEntity(i)))
                AddGameObject(object);
        }
    }
    CheckWexNames();
    wayPoints->AttachWayPointsToDoors(this);
    return true;
}

CZephGO* CZephSubLevel::CreatePlayerFromEntity()
{
    return CZephPlayer::CreateFromEntity(this);
}

// Two lists compared without regard to case: one for names met, one for names already warned
// about. With three objects named "Gate", "gate" and "GATE", the newest fills the first list, the
// second one met gets the warning and the third stays silent. Objects without a WexName are
// ignored.
void CZephSubLevel::CheckWexNames() const
{
    CWexSortedList<std::string> seen([](const std::string& a_Key, const std::string& a_Name)
                                     { return WexCompareNoCase(a_Key, a_Name); });
    CWexSortedList<std::string> reported([](const std::string& a_Key, const std::string& a_Name)
                                         { return WexCompareNoCase(a_Key, a_Name); });
    for (const CZephGONode* node = m_GameObjects.GetHead(); node; node = node->m_Next)
    {
        const std::string& wexName = node->m_Object->GetWexName();
        if (wexName.empty())
            continue;
        if (!seen.Exists(wexName))
            seen.Add(wexName);
        else if (!reported.Exists(wexName))
        {
            node->m_Object->ReportWarning(WexFormat("WexName '%s' is NOT unique", wexName.c_str()));
            reported.Add(wexName);
        }
    }
}

// Preloads either every actor file in the folder or the names and patterns in the game's list,
// then the particle actors those definitions need. It has to run after the objects are made, since
// definitions they brought in are also in the manager by now.
bool CZephSubLevel::PreloadDataAfterGameObjects()
{
    WEXTRACE_SCOPE();
    const CZephLoadUpdater step("CZephSubLevel::PreloadDataAfterGameObjects(void): Process actors");
    const bool traced = MODULE_IsLoadingTraced();
    if (GET_GLOBAL_SETTING_DebugProcessAllActorFiles().GetInt() != 0)
    {
        const CZephLoadUpdater all(
            "CZephSubLevel::PreloadDataAfterGameObjects(void): Preloading (checking all) Actor Files");
        if (traced)
            WexTrace("Preloading (checking all) Actor Files");
        CheckActorFiles("*.act");
    }
    else
    {
        if (traced)
            WexTrace("Preloading selected Actor Files only");
        for (const std::string& name : CZephApplication::Instance()->GetGame()->m_PreloadActorFiles)
            CheckActorFiles(name);
    }

    // Particle actors of the actors known now, one level deep.
    CZephActorDefMgr* manager = MODULE_ActorDefMgr();
    // The names are copied first because preloading particle actors can add definitions to the
    // manager during the walk. The copy also sets the depth: particle actors found here do not
    // have their own particle types followed.
    std::vector<std::string> names;
    for (int i = 0; i < manager->GetActorDefCount(); ++i)
        names.push_back(manager->GetActorDef(i)->GetName());
    for (const std::string& name : names)
        PreloadParticleActors(name);
    return true;
}

void CZephSubLevel::PreloadParticleActors(const std::string& a_ActorName)
{
    CZephActorSettings* settings = CZephActorSettings::GetActorSettings(a_ActorName);
    // The smaller of the declared number and the entries present, so the index stays in range: 3
    // declared with 2 present gives ParticleType1 and ParticleType2, read from indexes 0 and 1.
    const int count = std::min(settings->GetActorNrParticleTypes(), settings->GetParticleTypeCount());
    for (int e = 1; e <= count; ++e)
    {
        CZephActorContents& particleType = settings->GetParticleType(e - 1);
        if (MODULE_IsLoadingTraced())
            WexTrace("    Preload actor particletype %d (%s) from INI file for actor %s", e,
                     particleType.GetActorDefName().c_str(), a_ActorName.c_str());
        // A definition that does not load is reported and the remaining particle types are still
        // tried.
        if (!PreloadActorByName(particleType.GetActorDefName()))
            ReportError(
                WexFormat("PreLoadActorByFileName( %s ) fails (specified by INI for actor %s, section %s)",
                          particleType.GetActorDefName().c_str(), a_ActorName.c_str(),
                          WexFormat("ParticleType%d", e).c_str()));
        particleType.GetActorDef();
    }
}

// Takes a file name or a wildcard pattern. Each matching file counts, even one whose settings ask
// for no preloading, which is reported as a data error and passed over. The actor preloaded is the
// one its settings name, which may differ from the file found.
void CZephSubLevel::CheckActorFiles(const std::string& a_Pattern)
{
    const bool traced = MODULE_IsLoadingTraced();
    if (traced)
        WexTrace("CZephSubLevel::CheckActorFiles( '%s' )", a_Pattern.c_str());
    // Patterns come from the game's list: only names inside the actors folder.
    int count = 0;
    const DWORD start = timeGetTime();
    if (ZephIsBareFileName(a_Pattern))
    {
        const std::string path = ZephGetActorsFolder() + "\\" + a_Pattern;
        WIN32_FIND_DATAA found{};
        const HANDLE search = FindFirstFileA(path.c_str(), &found);
        // Advancing sits in the loop header so that the continue below still moves on to the next
        // file. An invalid handle, when nothing matches, gives no pass at all.
        for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found) != 0)
        {
            ++count;
            const std::string name = MODULE_BaseName(found.cFileName);
            if (traced)
                WexTrace("Processing INI file %s.INI", name.c_str());
            const CZephActorSettings* settings = CZephActorSettings::GetActorSettings(name + ".ACT");
            if (!settings->GetActorPreload())
            {
                CZephApplication::ReportDataError(
                    __FILE__, __LINE__,
                    WexFormat("CZephSubLevel::CheckActorFiles(); file '%s' specifies NO preloading",
                              name.c_str()));
                continue;
            }
            if (traced)
                WexTrace("    Preload %s", settings->GetActorDefName().c_str());
            if (!PreloadActorByName(settings->GetActorDefName()))
                ReportError(
                    WexFormat("PreLoadActorByFileName( %s ) fails (specified by INI file %s, section %s)",
                              settings->GetActorDefName().c_str(), (name + ".INI").c_str(), "Actor"));
        }
        // FindClose must be called only on a handle that a successful search returned.
        if (search != INVALID_HANDLE_VALUE)
            FindClose(search);
    }
    if (traced)
        WexTrace("Processing %d INI files '%s' took %f seconds", count, a_Pattern.c_str(),
                 (timeGetTime() - start) * 0.001);
    // Also reached for a pattern that is not a bare name, as the search was skipped and the count
    // is still 0.
    if (count == 0)
        CZephApplication::ReportDataError(__FILE__, __LINE__,
                                          WexFormat("No files matched '%s'", a_Pattern.c_str()));
}

// Reduces the name to a plain actor file name, so a folder in it has no effect. Returns true also
// when the definition was already preloaded, since PreloadActor then does nothing.
bool CZephSubLevel::PreloadActorByName(const std::string& a_Name)
{
    WEXTRACE_SCOPE();
    const CZephActorDef::Pointer definition =
        MODULE_ActorDefMgr()->GetOrCreateActorDef(MODULE_ActorFileName(a_Name));
    if (definition.IsNull())
        return false;
    PreloadActor(definition);
    return true;
}

// Safe to repeat for the same definition. The new object belongs to the sub level after
// AddGameObject and goes away with its other objects.
void CZephSubLevel::PreloadActor(const CWexRCPointer<CZephActorDef>& a_ActorDef)
{
    if (IsActorPreloaded(a_ActorDef))
        return;
    if (MODULE_IsLoadingTraced())
        WexTrace("Preload Actor %s", a_ActorDef->GetName().c_str());
    // The numbered name keeps the object's name from clashing with another in the sub level.
    auto* preloaded = new CZephPreLoadedActor(CZephGO::MakeNumberedName("preloaded-" + a_ActorDef->GetName()),
                                              a_ActorDef->GetName());
    preloaded->SetPositionXYZ(9999.0f, 9999.0f, 9999.0f);
    AddGameObject(preloaded);
}

// Compares the definition objects themselves, not their names, by walking all objects of the sub
// level. The cost therefore grows with the number of objects, and a removed preloaded actor no
// longer counts.
bool CZephSubLevel::IsActorPreloaded(const CWexRCPointer<CZephActorDef>& a_ActorDef) const
{
    for (const CZephGONode* node = m_GameObjects.GetHead(); node; node = node->m_Next)
    {
        const auto* preloaded = dynamic_cast<const CZephPreLoadedActor*>(node->m_Object);
        if (preloaded && preloaded->GetActorDef().Get() == a_ActorDef.Get())
            return true;
    }
    return false;
}

// Both lists are updated before the engine is asked. When it refuses, the entries stay and false
// is returned, so RemoveBitmap still finds the bitmap on both sides later.
bool CZephSubLevel::AddBitmap(const CWexRCPointer<CZephBitmap>& a_Bitmap)
{
    WEXTRACE_SCOPE();
    if (MODULE_IsLoadingTraced())
        WexTrace("CZephSubLevel::AddBitmap('%s')", a_Bitmap->GetName().c_str());
    // FindInstance allows for there being no engine, in which case there is no frame to check
    // against.
    const CZephEngine* engine = CZephEngine::FindInstance();
    if (engine != nullptr && engine->GetInFrame())
        WexGetAssertFunction()("! CZephEngine::Instance().GetInFrame()", __FILE__, __LINE__, std::string());
    WEXASSERT(! GetBitmapHasBeenAdded( a_Bitmap ));
    a_Bitmap->GetSubLevels().Add(this);
    WEXASSERT(! this->m_Bitmaps.Exists( a_Bitmap->GetName() ));
    m_Bitmaps.Add(a_Bitmap);
    if (kyWorld_AddBitmap(GetKyrrexWorld(), a_Bitmap->GetKyrrexBitmap()))
        return true;
    WexLogError(__FILE__, __LINE__,
                WexFormat("Cannot add bitmap %s to world %s", a_Bitmap->GetName().c_str(), m_Name.c_str()));
    return false;
}

// Looks up this sub level's name, not its address, so sub levels that share bitmaps need different
// names.
bool CZephSubLevel::GetBitmapHasBeenAdded(const CWexRCPointer<CZephBitmap>& a_Bitmap) const
{
    WEXASSERT(a_Bitmap.IsNotNull());
    return a_Bitmap->GetSubLevels().Exists(m_Name);
}

// Undoes AddBitmap in the same order: the bitmap's list, this sub level's list, then the engine.
// An engine failure is only logged, as both lists have let go by then.
void CZephSubLevel::RemoveBitmap(const CWexRCPointer<CZephBitmap>& a_Bitmap)
{
    WEXTRACE_SCOPE();
    WEXASSERT(GetBitmapHasBeenAdded( a_Bitmap ));
    // The list's own reference may be the last: keep one for the call.
    const CWexRCPointer<CZephBitmap> bitmap = a_Bitmap;
    bool exist = false;
    CZephBitmap::SubLevelList& subLevels = bitmap->GetSubLevels();
    const int back = subLevels.FindIndex(m_Name, exist);
    WEXASSERT(exist);
    subLevels.RemoveAt(back);
    WEXASSERT(this->m_Bitmaps.Exists( a_Bitmap->GetName() ));
    m_Bitmaps.Remove(bitmap->GetName());
    if (!kyWorld_RemoveBitmap(GetKyrrexWorld(), bitmap->GetKyrrexBitmap()))
        WexLogError(
            __FILE__, __LINE__,
            WexFormat("Cannot remove bitmap %s from world %s", bitmap->GetName().c_str(), m_Name.c_str()));
}

// Takes the first entry until none is left. Each call shortens the list by one, which ends the
// loop and makes a running index unsuitable. The world must still be there, because RemoveBitmap
// asks for it.
void CZephSubLevel::RemoveAllBitmaps()
{
    WEXTRACE_SCOPE();
    while (m_Bitmaps.Count() > 0)
        RemoveBitmap(m_Bitmaps[0]);
}
