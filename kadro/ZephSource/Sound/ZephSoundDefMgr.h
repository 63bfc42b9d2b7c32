#pragma once
// The sound definitions of the run, sorted by file name (letter case counts). A file
// is loaded the first time it is asked for, from the normal or the low-quality sound
// folder as the sound system decides, or from a folder the caller names; definitions
// that nothing uses any more are dropped unless preloaded.

#include "WexRC.h"
#include "WexSortedList.h"
#include "ZephSoundDef.h"

#include <string>

class CZephSoundFileName;
class CZephSoundSystem;

class CZephSoundDefMgr : public CWexRC
{
public:
    using SoundDefPointer = CWexRCPointer<CZephSoundDef>;

    explicit CZephSoundDefMgr(CZephSoundSystem* a_SoundSystem);
    // ReleaseAll.
    ~CZephSoundDefMgr() override;
    CZephSoundDefMgr(const CZephSoundDefMgr&) = delete;
    CZephSoundDefMgr& operator=(const CZephSoundDefMgr&) = delete;

    // The loaded definition of that name, or null; loads nothing.
    SoundDefPointer FindSoundDef(const std::string& a_Name) const;
    // The definition, loaded when missing; null after a report when the file does not
    // open or sound is off.
    SoundDefPointer GetOrCreateSoundDef(const std::string& a_Name);
    SoundDefPointer GetOrCreateSoundDef(const std::string& a_Folder, const std::string& a_Name);
    // From the low-quality folder when so decided, else from the file name's folder;
    // the result is preloaded.
    SoundDefPointer GetOrCreateSoundDef(const CZephSoundFileName& a_FileName);

    // Loads and lists one definition; null when the file does not open.
    SoundDefPointer AddSoundDefFromFile(const std::string& a_Name);
    SoundDefPointer AddSoundDefFromFile(const std::string& a_Folder, const std::string& a_Name);
    // Loads one definition without listing it.
    SoundDefPointer CreateSoundDefFromFile(const std::string& a_Name);
    SoundDefPointer CreateSoundDefFromFile(const std::string& a_Folder, const std::string& a_Name);

    // Drops every definition held by the list alone that is not preloaded.
    void RemoveUnusedSounds();
    int GetSoundDefCount() const { return m_SoundDefs.Count(); }
    // Releases the list; a definition that something else still holds fails an
    // assertion once the list is empty.
    void ReleaseAll();

private:
    bool CanLoad() const;
    SoundDefPointer GetOrAdd(const std::string& a_Name, const std::string& a_Folder, bool a_InFolder);
    SoundDefPointer LoadFromPath(const std::string& a_Name, const std::string& a_Path);

    CWexSortedList<SoundDefPointer, std::string> m_SoundDefs;
    CZephSoundSystem* m_SoundSystem;
};
