/*
 * Passes empty and bare names through unchanged and answers any other with a report and an empty
 * text, so callers can detect a refusal by comparing.
 */
#include "ZephEffectFileName.h"

#include "WexFormat.h"
#include "ZephFileSystem.h"
#include "ZephGO.h"

std::string ZephEffectFileName(const CZephGO& a_Object, const char* a_Name, const char* a_Where,
                               const char* a_What)
{
    const std::string name = a_Name ? a_Name : "";
    if (name.empty() || ZephIsBareFileName(name))
        return name;
    a_Object.ReportError(WexFormat("%s : Invalid %s '%s'", a_Where, a_What, name.c_str()));
    return {};
}
