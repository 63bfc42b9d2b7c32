#pragma once
// The fixture of the game program's tests: every test runs in its own temporary game
// folder, with every global state of the utility library reset before and after it,
// and with an assertion handler that throws CWexTestAssertion, so that a test can
// check which assertion failed.

#include "TempGameFolder.h"
#include "WexException.h"

#include <gtest/gtest.h>

#include <string>

class CWexTestAssertion : public CWexException
{
public:
    CWexTestAssertion(std::string a_Expression, std::string a_File, int a_Line, std::string a_Message);

    const std::string& GetExpression() const { return m_Expression; }
    const std::string& GetFile() const { return m_File; }
    int GetLine() const { return m_Line; }
    const std::string& GetMessage() const { return m_Message; }

private:
    std::string m_Expression;
    std::string m_File;
    int m_Line;
    std::string m_Message;
};

// Throws CWexTestAssertion.
void WexThrowingAssertFunction(const char* a_Expression, const char* a_File, int a_Line,
                               const std::string& a_Message);

// Resets every global state of the utility library and the services it calls: the
// application, the engine wrapper, the global settings and the player number, the INI
// file system, the default settings file, the trace (outputs, scopes, assert mode), the
// logs' first writes, the assertion handler and the live-object counters.
void WexResetGlobalStateForTests();

class CWexTest : public ::testing::Test
{
protected:
    void SetUp() override;
    // Fails the test when objects made during it are still alive after the resets.
    void TearDown() override;

    testing_support::TempGameFolder m_Game;

private:
    int m_LiveObjectsAtStart = 0;
};

// Expects the statement to fail the assertion with this expression text.
#define EXPECT_WEXASSERT(a_Statement, a_Expression)                                                          \
    do                                                                                                       \
    {                                                                                                        \
        try                                                                                                  \
        {                                                                                                    \
            a_Statement;                                                                                     \
            ADD_FAILURE() << "no assertion failed; expected " << (a_Expression);                             \
        }                                                                                                    \
        catch (const CWexTestAssertion& wexAssertion)                                                        \
        {                                                                                                    \
            EXPECT_EQ(wexAssertion.GetExpression(), std::string(a_Expression));                              \
        }                                                                                                    \
    } while (false)
