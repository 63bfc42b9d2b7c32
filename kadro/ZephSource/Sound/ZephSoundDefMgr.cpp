/*
 * Loads wave files into the engine as shared sound definitions and keeps them in a list sorted by
 * name. GetOrCreateSoundDef goes through GetOrAdd, which returns a listed definition or loads one
 * by way of the Add and Create steps down to LoadFromPath, where the engine is called. Use counts
 * decide the lifetime: the list holds one reference itself, so a count of 1 means that nobody else
 * needs the definition. The sound system must be initialized before anything is loaded, and sounds
 * must let go of their definitions before ReleaseAll.
 */
#include "ZephSoundDefMgr.h"

#include "WexAssert.h"
#include "WexFileSystem.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephDebugSwitches.h"
#include "ZephFileSystem.h"
#include "ZephLoadUpdater.h"
#include "ZephSortedListKeys.h"
#include "ZephSoundSettings.h"
#include "ZephSoundSystem.h"

#include "Sound/kySound.h"

namespace
{
bool TracesSound()
{
    return GET_GLOBAL_SETTING_DebugSound().GetInt() != 0;
}
} // namespace

// Stores a_SoundSystem without using it, because the sound system passes its own this here while
// it is still being constructed. The list sorts and searches by the name that the key function
// returns.
CZephSoundDefMgr::CZephSoundDefMgr(CZephSoundSystem* a_SoundSystem)
    : m_SoundDefs(ZephCompareSoundDefName<CZephSoundDef>,
                  [](const SoundDefPointer& a_SoundDef) { return a_SoundDef->GetName(); }),
      m_SoundSystem(a_SoundSystem)
{
}

CZephSoundDefMgr::~CZephSoundDefMgr()
{
    ReleaseAll();
}

// The list is emptied before the check fails, so that a second release finds nothing
// left to complain about.
void CZephSoundDefMgr::ReleaseAll()
{
    std::string stillUsed;
    // The list's own reference makes 1 the expected count; a definition that one sound still holds
    // is reported as used 2 times. The loop takes the pointers by reference, because a copy would
    // raise the count it checks. Only the first offender goes into the message.
    for (const SoundDefPointer& soundDef : m_SoundDefs)
        if (soundDef->GetUseCount() != 1 && stillUsed.empty())
            stillUsed = WexFormat("Sound-definition %s is still used %i times", soundDef->GetName().c_str(),
                                  soundDef->GetUseCount());
    m_SoundDefs.RemoveAll();
    if (!stillUsed.empty())
        WexGetAssertFunction()("m_SoundDefs[ i ]->GetUseCount()==1", __FILE__, __LINE__, stillUsed);
}

bool CZephSoundDefMgr::CanLoad() const
{
    return CZephSoundSystem::IsSoundAllowed() && m_SoundSystem->IsInitialized();
}

CZephSoundDefMgr::SoundDefPointer CZephSoundDefMgr::FindSoundDef(const std::string& a_Name) const
{
    bool exist = false;
    const int index = m_SoundDefs.FindIndex(a_Name, exist);
    return exist ? m_SoundDefs[index] : SoundDefPointer();
}

CZephSoundDefMgr::SoundDefPointer CZephSoundDefMgr::GetOrCreateSoundDef(const std::string& a_Name)
{
    if (TracesSound())
        WexTrace("CZephSoundDefMgr::GetOrCreateSoundDef( %s )", a_Name.c_str());
    return GetOrAdd(a_Name, std::string(), false);
}

CZephSoundDefMgr::SoundDefPointer CZephSoundDefMgr::GetOrCreateSoundDef(const std::string& a_Folder,
                                                                        const std::string& a_Name)
{
    if (TracesSound())
        WexTrace("CZephSoundDefMgr::GetOrCreateSoundDef (%s)", (a_Folder + "\\" + a_Name).c_str());
    return GetOrAdd(a_Name, a_Folder, true);
}

CZephSoundDefMgr::SoundDefPointer CZephSoundDefMgr::GetOrCreateSoundDef(const CZephSoundFileName& a_FileName)
{
    // With low quality on, the file name's own folder is ignored: the one-argument overload ends
    // in CreateSoundDefFromFile, which makes the same choice and takes the low-quality folder.
    const SoundDefPointer soundDef =
        CZephSoundSystem::GetUseLowQualitySound()
            ? GetOrCreateSoundDef(a_FileName.GetName())
            : GetOrCreateSoundDef(a_FileName.GetFolder().GetPath(), a_FileName.GetName());
    // Also marks a definition that an earlier request listed without preload, so from now on
    // RemoveUnusedSounds spares it even at a use count of 1.
    if (soundDef.IsNotNull())
        soundDef->SetPreload(true);
    return soundDef;
}

// The key is the name alone, whatever folder the file comes from.
CZephSoundDefMgr::SoundDefPointer CZephSoundDefMgr::GetOrAdd(const std::string& a_Name,
                                                             const std::string& a_Folder, bool a_InFolder)
{
    // Null without a report, even for a listed name, when sound is off or the system is not
    // initialized. Going on would fail the assertions of GetSystem, which LoadFromPath calls.
    if (!CanLoad())
        return SoundDefPointer();
    // A listed name wins over the folder: once A\step.wav is loaded, a request for B\step.wav
    // returns the definition made from A.
    SoundDefPointer soundDef = FindSoundDef(a_Name);
    if (soundDef.IsNotNull())
        return soundDef;
    soundDef = a_InFolder ? AddSoundDefFromFile(a_Folder, a_Name) : AddSoundDefFromFile(a_Name);
    if (soundDef.IsNull())
        CZephApplication::ReportError(WexFormat("CZephSoundDefMgr::GetOrCreateSoundDef( %s ): file not found",
                                                (a_InFolder ? a_Folder + "\\" + a_Name : a_Name).c_str()));
    return soundDef;
}

// Neither CanLoad nor the list is consulted here; GetOrAdd has done both before it calls, and a
// direct caller has to see to them itself.
CZephSoundDefMgr::SoundDefPointer CZephSoundDefMgr::AddSoundDefFromFile(const std::string& a_Name)
{
    const CZephLoadUpdater step(WexFormat("CZephSoundDefMgr::AddSoundDefFromFile( %s )", a_Name.c_str()));
    const SoundDefPointer soundDef = CreateSoundDefFromFile(a_Name);
    if (soundDef.IsNotNull())
        m_SoundDefs.Add(soundDef);
    return soundDef;
}

CZephSoundDefMgr::SoundDefPointer CZephSoundDefMgr::AddSoundDefFromFile(const std::string& a_Folder,
                                                                        const std::string& a_Name)
{
    const CZephLoadUpdater step(
        WexFormat("CZephSoundDefMgr::AddSoundDefFromFile (%s)", (a_Folder + "\\" + a_Name).c_str()));
    const SoundDefPointer soundDef = CreateSoundDefFromFile(a_Folder, a_Name);
    if (soundDef.IsNotNull())
        m_SoundDefs.Add(soundDef);
    return soundDef;
}

CZephSoundDefMgr::SoundDefPointer CZephSoundDefMgr::CreateSoundDefFromFile(const std::string& a_Name)
{
    if (GET_GLOBAL_SETTING_DebugLoading().GetInt() != 0)
        WexTrace("CZephSoundDefMgr::CreateSoundDefFromFile( %s )", a_Name.c_str());
    const std::string folder =
        CZephSoundSystem::GetUseLowQualitySound() ? ZephGetSoundsLowFolder() : ZephGetSoundsFolder();
    return LoadFromPath(a_Name, folder + "\\" + a_Name);
}

CZephSoundDefMgr::SoundDefPointer CZephSoundDefMgr::CreateSoundDefFromFile(const std::string& a_Folder,
                                                                           const std::string& a_Name)
{
    const std::string path = a_Folder + "\\" + a_Name;
    if (GET_GLOBAL_SETTING_DebugLoading().GetInt() != 0)
        WexTrace("CZephSoundDefMgr::CreateSoundDefFromFile( %s )", path.c_str());
    return LoadFromPath(a_Name, path);
}

// A file that opens but holds no usable wave is refused here, so that every listed
// definition can play.
CZephSoundDefMgr::SoundDefPointer CZephSoundDefMgr::LoadFromPath(const std::string& a_Name,
                                                                 const std::string& a_Path)
{
    // The name is the list key and is also joined to a folder to form the path, so it has to be a
    // bare file name; others are refused before anything is opened.
    if (!ZephIsBareFileName(a_Name))
    {
        CZephApplication::ReportDataError(__FILE__, __LINE__,
                                          WexFormat("Sound name '%s' is no file name", a_Name.c_str()));
        return SoundDefPointer();
    }
    SoundDefPointer soundDef(new CZephSoundDef(m_SoundSystem, a_Name));
    CWexKyrrexFile file;
    // An unopened file is not reported here. GetOrAdd does that; a direct caller of an Add or
    // Create method sees just the null.
    if (!file.Open(a_Path))
        return SoundDefPointer();
    soundDef->SetDefinition(kySound_LoadDef(m_SoundSystem->GetSystem(), file.GetFile()));
    if (soundDef->GetDefinition() == 0)
    {
        CZephApplication::ReportDataError(__FILE__, __LINE__,
                                          WexFormat("Sound file %s holds no usable wave", a_Path.c_str()));
        return SoundDefPointer();
    }
    return soundDef;
}

void CZephSoundDefMgr::RemoveUnusedSounds()
{
    const bool traces = TracesSound();
    if (traces)
        WexTrace("CZephSoundDefMgr::RemoveUnusedSounds()");
    int i = 0;
    while (i < m_SoundDefs.Count())
    {
        // A plain reference to the object, which leaves the use count as it is. It must not be
        // used after RemoveAt, which is why the trace comes before the removal.
        const CZephSoundDef& soundDef = *m_SoundDefs[i];
        const int useCount = soundDef.GetUseCount();
        WEXASSERT(useCount >= 1);
        if (useCount >= 2)
        {
            if (traces)
                WexTrace("CZephSoundDefMgr::RemoveUnusedSounds() skip %s (useCount %d)",
                         soundDef.GetName().c_str(), useCount);
            ++i;
        }
        else if (soundDef.GetPreload())
        {
            if (traces)
                WexTrace("CZephSoundDefMgr::RemoveUnusedSounds() skip %s (preload)",
                         soundDef.GetName().c_str());
            ++i;
        }
        else
        {
            if (traces)
                WexTrace("CZephSoundDefMgr::RemoveUnusedSounds() remove %s", soundDef.GetName().c_str());
            // i stays put, since the next entry moves into the freed place. With use counts 1, 2,
            // 1 and no preload, the first entry goes, the second is now at 0 and moves i to 1, and
            // the third, now at 1, goes too.
            m_SoundDefs.RemoveAt(i);
        }
    }
}
