#include "ZephStartRun.h"

#include "WexIniBatch.h"
#include "WexObject.h"
#include "ZephApplication.h"
#include "ZephCrashGuard.h"
#include "ZephWayPointSettings.h"

void ZephReleaseRun()
{
    CWexIniBatch release;
    CZephApplication::FreeInstance(*CZephApplication::Instance());
    CWexObject::MemReport(false, "WinMain() after CZephApplication::FreeInstance()");
    CZephWayPointSettings::DeleteInstance();
    ZephDeleteCrashGuard();
    release.Commit();
}
