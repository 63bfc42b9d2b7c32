// Start-up loading of the sound and bitmap files that the program declares as static
// file names.
#include "ZephApplication.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "ZephBitmapMgr.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephLoadUpdater.h"
#include "ZephSoundSystem.h"

namespace
{
// The registered file names of one kind, in registration order.
template <class T, class F> void ForEachFileName(F a_Function)
{
    // The cast selects the kind: a name of another type, or a null entry, gives null and is passed
    // over.
    const CWexFileSystem* fileSystem = CWexFileSystem::GetInstance();
    for (int i = 0; i < fileSystem->GetFileNameCount(); ++i)
        if (const T* name = dynamic_cast<const T*>(fileSystem->GetFileName(i)))
            a_Function(*name);
}
} // namespace

// Both loaders return their number of missing files, and the check comes after both: two sounds
// and one bitmap missing are reported together as 3.
void CZephApplication::InitializeMultimediaFiles()
{
    int errors = 0;
    {
        // The inner block ends this step's lifetime before the final assertion is tested.
        CZephLoadUpdater step("CZephApplication::InitializeMultimediaFiles()");
        // Declared outside the try block, so that the handler can still name the file in progress.
        // It is empty when the exception came before the first file.
        std::string current;
        try
        {
            errors += LoadSoundFiles(current);
            errors += LoadBitmapFiles(current);
        }
        catch (...)
        {
            WexLogError(__FILE__, __LINE__,
                        WexFormat("CZephApplication::InitializeMultimediaFiles() causes exception processing "
                                  "filename %s",
                                  current.c_str()));
            // Rethrown unchanged, so that CZephApplication::Start() still picks its handler by the
            // exception's own type.
            throw;
        }
    }
    WEXASSERT_MSG(errors==0,
                  WexFormat("CZephApplication::InitializeMultimediaFiles(void): %d file(s) were missing.", errors));
}

int CZephApplication::LoadSoundFiles(std::string& a_Current)
{
    CZephSoundSystem* soundSystem = m_Engine->GetSoundSystem();
    // Sound that is switched off or not initialized counts as no error: the files are skipped, not
    // missing.
    if (!CZephSoundSystem::IsSoundAllowed() || !soundSystem->IsInitialized())
    {
        CZephLoadUpdater skip("Skip sound files");
        return 0;
    }
    CZephLoadUpdater step("Initialize sound files");
    int errors = 0;
    ForEachFileName<CZephSoundFileName>(
        [&](const CZephSoundFileName& a_Name)
        {
            // Set before the load, because an exception from the load is logged with this name.
            a_Current = a_Name.GetName();
            // The negation adds 1 for a failed preload and 0 for a successful one.
            errors += !soundSystem->PreloadSoundFileName(a_Name);
        });
    return errors;
}

// A bitmap the manager already holds is not added again; only when both the search and the loading
// give null is the file logged and counted.
int CZephApplication::LoadBitmapFiles(std::string& a_Current)
{
    CZephLoadUpdater step("Initialize bitmap files");
    CZephBitmapMgr* bitmapMgr = m_Engine->GetBitmapMgr();
    int errors = 0;
    ForEachFileName<CZephBitmapFileName>(
        [&](const CZephBitmapFileName& a_Name)
        {
            a_Current = a_Name.GetName();
            // Counted here rather than asserted, so that every missing file is reported.
            if (bitmapMgr->FindBitmap(a_Name).IsNotNull() ||
                bitmapMgr->AddBitmapFromFileName(a_Name).IsNotNull())
                return;
            WexLogError(__FILE__, __LINE__, WexFormat("Error loading bitmapfile %s", a_Current.c_str()));
            ++errors;
        });
    return errors;
}
