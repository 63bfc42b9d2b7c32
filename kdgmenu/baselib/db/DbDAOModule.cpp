#include "DbDAOModule.h"

#include "vcl/SysUtils.h"
#include "win32/Com.h"

namespace
{
// Whether the start's COM call succeeded, so that the end undoes exactly that one.
bool MODULE_ComStarted = false;
} // namespace

void StartDAOModule()
{
    // Any success code counts, S_FALSE of a thread that runs COM already too.
    MODULE_ComStarted = CoInitialize(nullptr) >= 0;
    if (!MODULE_ComStarted)
        throw vcl::Exception("DAO35: OLE (COM) initialization failed");
}

void EndDAOModule()
{
    if (MODULE_ComStarted)
        CoUninitialize();
    MODULE_ComStarted = false;
}
