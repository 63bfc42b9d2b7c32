#include "win32/Com.h"

namespace
{
// This thread's model and the count of its successful starts; the model holds only
// while the count is above 0.
struct TThreadCom
{
    DWORD Model = COINIT_APARTMENTTHREADED;
    int Starts = 0;
};

thread_local TThreadCom MODULE_ThreadCom;
} // namespace

HRESULT CoInitializeEx(void*, DWORD a_CoInit)
{
    TThreadCom& com = MODULE_ThreadCom;
    const DWORD model = a_CoInit & COINIT_APARTMENTTHREADED;
    if (com.Starts == 0)
    {
        com.Model = model;
        com.Starts = 1;
        return S_OK;
    }
    if (com.Model != model)
        return RPC_E_CHANGED_MODE;
    ++com.Starts;
    return S_FALSE;
}

HRESULT CoInitialize(void* a_Reserved)
{
    return CoInitializeEx(a_Reserved, COINIT_APARTMENTTHREADED);
}

void CoUninitialize()
{
    TThreadCom& com = MODULE_ThreadCom;
    if (com.Starts > 0)
        --com.Starts;
}
