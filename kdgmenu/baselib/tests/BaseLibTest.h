/*
 * Gives each test the same starting point and lets it compare the exact text of raised errors.
 * Setting up goes from host to debug sink to library; taking down goes the other way, so that
 * objects freed by the reset still find both. A fixture that overrides SetUp or TearDown has to
 * call the version here, first in SetUp and last in TearDown. The two macros fail when nothing is
 * raised, and an exception of another type passes through them to the test framework.
 */
#pragma once
// Fixture of the base library's tests: the headless host, message-box output caught,
// and every process-wide object of the library reset before and after each test.

#include "ChangeStamp.h"
#include "ExceptionTranslators.h"
#include "Finalize.h"

#include "host/HeadlessHost.h"
#include "vcl/Forms.h"
#include "win32/DebugOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class BaseLibTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::UseFreshHeadlessHost();
        // The sink holds this fixture's address, so TearDown must remove it before the fixture is
        // destroyed.
        win32::SetDebugOutputSink([this](std::string_view a_Text) { m_DebugOutput += a_Text; });
        // Comes after the sink is set, so debug output written during this reset lands in
        // m_DebugOutput too.
        ResetLibrary();
    }
    void TearDown() override
    {
        // Runs while host and sink are still in place, since destructors called from here may use
        // them.
        ResetLibrary();
        win32::SetDebugOutputSink(nullptr);
        host::ResetHost();
    }

    // Static and without state of its own, so it can run twice around each test. Finalization goes
    // first, so the objects it frees still find the translators, stamp and forms as the test left
    // them.
    static void ResetLibrary()
    {
        TFinalizationList::Finalize();
        ResetExceptionTranslators();
        ResetChangeStamp();
        vcl::ResetForms();
    }

    // Grows with each piece of output during the test; gtest builds a new fixture per test, so it
    // starts empty.
    std::string m_DebugOutput;
};

// An object that notes its destruction in a shared log.
class TLoggedObject : public TWexObject
{
public:
    // The log is held by reference and written in the destructor, so it must live longer than the
    // object, also when finalization frees it.
    TLoggedObject(std::string a_Name, std::vector<std::string>& a_Log)
        : m_Name(std::move(a_Name)), m_Log(a_Log)
    {
    }
    ~TLoggedObject() override { m_Log.push_back(m_Name); }

private:
    std::string m_Name;
    std::vector<std::string>& m_Log;
};

// The message of the exception that a_Statement raises, with its type checked.
#define EXPECT_MESSAGE(a_Statement, a_Type, a_Message)                                                       \
    do                                                                                                       \
    {                                                                                                        \
        try                                                                                                  \
        {                                                                                                    \
            a_Statement;                                                                                     \
            ADD_FAILURE() << "no exception from " #a_Statement;                                              \
        }                                                                                                    \
        catch (const a_Type& exception)                                                                      \
        {                                                                                                    \
            EXPECT_EQ(std::string(exception.what()), a_Message);                                             \
        }                                                                                                    \
    } while (false)

// The text of a failed assertion without its " (unit, line n)" tail; the whole
// message when it has no such tail.
std::string AssertionText(const std::string& a_Message);

// a_Statement fails an assertion with the text a_Text.
#define EXPECT_ASSERTION(a_Statement, a_Text)                                                                \
    do                                                                                                       \
    {                                                                                                        \
        try                                                                                                  \
        {                                                                                                    \
            a_Statement;                                                                                     \
            ADD_FAILURE() << "no assertion from " #a_Statement;                                              \
        }                                                                                                    \
        catch (const vcl::EAssertionFailed& exception)                                                       \
        {                                                                                                    \
            EXPECT_EQ(AssertionText(exception.what()), a_Text);                                              \
        }                                                                                                    \
    } while (false)
