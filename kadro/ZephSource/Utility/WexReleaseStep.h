#pragma once
// Release steps of destructors. Nothing may leave a destructor, so a step that fails
// ends only itself, its failure is logged with the step's name, and the release goes on.

#include "WexException.h"
#include "WexLog.h"

#include <exception>
#include <string>

template <class a_Step> void WexReleaseStep(const char* a_Name, a_Step&& a_Release) noexcept
{
    try
    {
        a_Release();
    }
    catch (const CWexException& e)
    {
        WexLogError(__FILE__, __LINE__, std::string(a_Name) + " failed: " + e.GetText());
    }
    catch (const std::exception& e)
    {
        WexLogError(__FILE__, __LINE__, std::string(a_Name) + " failed: " + e.what());
    }
    catch (...)
    {
        WexLogError(__FILE__, __LINE__, std::string(a_Name) + " failed");
    }
}
