/*
 * Tears the run down in a fixed order, the application first and the global settings last, inside
 * one batch of settings writes that is opened before the first release and committed after the
 * last.
 */
#include "ZephStartRun.h"

#include "WexGlobalSetting.h"
#include "WexIniBatch.h"
#include "WexObject.h"
#include "ZephApplication.h"
#include "ZephCrashGuard.h"
#include "ZephGlobalSetting.h"
#include "ZephWayPointSettings.h"

void ZephReleaseRun()
{
    CWexIniBatch release;
    CZephApplication::FreeInstance(*CZephApplication::Instance());
    CWexObject::MemReport(false, "WinMain() after CZephApplication::FreeInstance()");
    CZephWayPointSettings::DeleteInstance();
    ZephDeleteCrashGuard();
    // The global settings write what they changed as they go.
    CZephGlobalSetting::DeleteAll();
    CWexGlobalSetting::DeleteAll();
    release.Commit();
}
