#pragma once
// Fixture of the menu program's tests: a fresh game folder as the program folder,
// the headless host, message-box output caught, the command line "/DEFAULT", and the
// menu's process-wide state reset before and after each test.

#include "CoolBug.h"
#include "ExceptionLogger.h"
#include "GameMenuScreen.h"
#include "MenuStrings.h"

#include "Finalize.h"
#include "TempGameFolder.h"
#include "WexButtonKinds.h"

#include "host/HeadlessHost.h"
#include "vcl/CommandLine.h"
#include "vcl/Forms.h"
#include "win32/DebugOutput.h"
#include "win32/DisplaySettings.h"
#include "win32/WindowSystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

class MenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::UseFreshHeadlessHost();
        win32::SetDebugOutputSink([this](std::string_view a_Text) { m_DebugOutput += a_Text; });
        ResetMenu();
        vcl::SetCommandLine({"kdgmenu", "/DEFAULT"});
        SetDebugFileName(".\\MenuTrac.log");
    }
    void TearDown() override
    {
        ResetMenu();
        win32::SetDebugOutputSink(nullptr);
        host::ResetHost();
    }

    static void ResetMenu()
    {
        FinalizeDebug();
        ClearMenuStrings();
        TFinalizationList::Finalize();
        GLOBAL_FormList.clear();
        ResetWexButtons();
        ResetFailedWhileEnding();
        ResetEndedByError();
        vcl::ResetForms();
        win32::ResetWindowSystem();
        win32::ResetDisplaySettings();
        vcl::SetCommandLine(std::vector<std::string>{});
    }

    // The trace's lines without their line ends.
    std::vector<std::string> TraceLines() const
    {
        std::vector<std::string> lines;
        const std::optional<std::string> text = m_Folder.ReadFile("MenuTrac.log");
        if (!text)
            return lines;
        size_t start = 0;
        for (size_t end = text->find("\r\n"); end != std::string::npos; end = text->find("\r\n", start))
        {
            lines.push_back(text->substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    testing_support::TempGameFolder m_Folder;
    std::string m_DebugOutput;
};
