/*
 * Looks up a DirectSound result code in a constant table and returns a readable text for the log.
 * The table is searched from the top on each call, which suits a path taken on failures.
 */
#include "Sound/kySoundResult.h"

namespace
{
struct ResultText
{
    HRESULT Result;
    const char* Text;
};

// Row order does not matter for the result as long as each code has one row; with two, the upper
// one would win.
constexpr ResultText MODULE_Texts[] = {
    {DSERR_UNSUPPORTED, "this function is not supported at this time"},
    {DSERR_NOINTERFACE, "The requested COM interface is not available. "},
    {DSERR_GENERIC, "An undetermined error occurred inside the DirectSound subsystem. "},
    {DSERR_NOAGGREGATION, "object doesn't support aggregation"},
    {DSERR_OUTOFMEMORY, "not enough memory free for the direct sound subsystem"},
    {DSERR_INVALIDPARAM, "invalid parameters passed to this function"},
    {DSERR_ALLOCATED, "request failed because resources (like priority level) were already allocated"},
    {DSERR_CONTROLUNAVAIL,
     "The control (volume, pan, and so forth) requested by the caller is not available. "},
    {DSERR_INVALIDCALL, "this function is not valid for the current state of the object"},
    {DSERR_PRIOLEVELNEEDED, "caller doesn't have the priority level needed for this function"},
    {DSERR_BADFORMAT, "specified format is not supported"},
    {DSERR_NODRIVER, "no sound driver is installed/available"},
    {DSERR_ALREADYINITIALIZED, "The object is already initialized. "},
    {DSERR_BUFFERLOST, "The buffer memory has been lost and must be restored. "},
    {DSERR_OTHERAPPHASPRIO,
     "Another application has a higher priority level, preventing this call from succeeding "},
    {DSERR_UNINITIALIZED, "unitialized error ; call the initialize function first"},
};
} // namespace

// The returned pointer is to a string literal, so the caller must not free it.
const char* kySound_ResultText(HRESULT a_Result)
{
    for (const ResultText& text : MODULE_Texts)
    {
        if (text.Result == a_Result)
        {
            return text.Text;
        }
    }
    // DS_OK has no row either, so success would also give this text.
    return "error unidentified";
}
