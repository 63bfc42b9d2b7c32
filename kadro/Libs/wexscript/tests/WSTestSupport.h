#pragma once
// The script runtime's test fixture: the utility library's fixture (temporary game
// folder, throwing assertions) with the runtime's process-wide state reset, a script
// log in the game folder, and helpers that load assembled listings.

#include "WexTest.h"
#include "WSAssembler.h"
#include "WSErrors.h"
#include "WSStream.h"
#include "WSUnit.h"

#include <memory>
#include <string>
#include <vector>

class CWSTest : public CWexTest
{
protected:
    void SetUp() override
    {
        CWexTest::SetUp();
        CWSResetRuntime();
        ASSERT_TRUE(CWSOpenLog("script.log"));
    }
    void TearDown() override
    {
        CWSResetRuntime();
        CWexTest::TearDown();
    }

    std::string Log() const { return m_Game.ReadFile("script.log").value_or(""); }

    // Loads an object file's bytes into a unit linked against the table.
    static std::unique_ptr<CWSUnit> Load(const std::vector<uint8_t>& a_Bytes, const CWSLinkTable& a_Table)
    {
        CWSReader reader(a_Bytes);
        return std::make_unique<CWSUnit>(reader, a_Table);
    }
    static std::unique_ptr<CWSUnit> Assemble(const std::string& a_Listing, const CWSLinkTable& a_Table)
    {
        return Load(CWSAssembleBytes(a_Listing), a_Table);
    }
    void WriteObjectFile(const std::string& a_Name, const std::vector<uint8_t>& a_Bytes) const
    {
        m_Game.WriteFile(a_Name, std::string(a_Bytes.begin(), a_Bytes.end()));
    }
};

// Expects the statement to raise the runtime error with this code; gives its text.
#define EXPECT_WSERROR(a_Statement, a_Code, a_Text)                                                          \
    do                                                                                                       \
    {                                                                                                        \
        try                                                                                                  \
        {                                                                                                    \
            a_Statement;                                                                                     \
            ADD_FAILURE() << "no runtime error; expected " << (a_Code);                                      \
        }                                                                                                    \
        catch (const CWSRuntimeError& wsError)                                                               \
        {                                                                                                    \
            EXPECT_EQ(wsError.m_Code, (a_Code));                                                             \
            EXPECT_EQ(wsError.m_Text, std::string(a_Text));                                                  \
        }                                                                                                    \
    } while (false)
