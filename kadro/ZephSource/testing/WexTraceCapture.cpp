/*
 * Collects trace lines in one list at file level, because the registered output is a static
 * function with no object to write to. All captures therefore share the list, and making or
 * destroying one empties it.
 */
#include "WexTraceCapture.h"

#include "WexTrace.h"

#include <gtest/gtest.h>

namespace
{
std::vector<std::string> MODULE_CapturedLines;
}

CWexTraceCapture::CWexTraceCapture()
{
    MODULE_CapturedLines.clear();
    EXPECT_TRUE(WexAddTraceOutput(Output));
}

CWexTraceCapture::~CWexTraceCapture()
{
    WexRemoveTraceOutput(Output);
    MODULE_CapturedLines.clear();
}

const std::vector<std::string>& CWexTraceCapture::Lines() const
{
    return MODULE_CapturedLines;
}

std::string CWexTraceCapture::Text() const
{
    std::string text;
    // No separator is added, so line breaks appear only where the lines contain them.
    for (const std::string& line : MODULE_CapturedLines)
        text += line;
    return text;
}

void CWexTraceCapture::Clear()
{
    MODULE_CapturedLines.clear();
}

void CWexTraceCapture::Output(const char* a_Line)
{
    MODULE_CapturedLines.emplace_back(a_Line);
}
