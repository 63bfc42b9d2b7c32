// The DAO module's start and end: COM for the thread in the apartment model, a start
// that COM refuses raised with the module's text, and an end that undoes only its own
// start.

#include "DbDAOModule.h"

#include "vcl/SysUtils.h"
#include "win32/Com.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace
{
struct Case
{
    const char* Name;
    // The thread's own start before the module's, if any.
    std::optional<DWORD> OwnModel;
    bool Refused;
    // What a start in the apartment model answers after the module's end, with the
    // thread's own start still in force.
    HRESULT ApartmentAfterEnd;
};
} // namespace

TEST(DAOModule, StartsComForItsThreadAndEndsOnlyWhatItStarted)
{
    const Case cases[] = {
        {"a thread without COM", std::nullopt, false, S_OK},
        {"a thread in the apartment model already", COINIT_APARTMENTTHREADED, false, S_FALSE},
        {"a thread in the free model", COINIT_MULTITHREADED, true, RPC_E_CHANGED_MODE},
    };
    for (const Case& c : cases)
    {
        std::thread thread(
            [&]
            {
                if (c.OwnModel)
                {
                    ASSERT_EQ(CoInitializeEx(nullptr, *c.OwnModel), S_OK) << c.Name;
                }
                try
                {
                    StartDAOModule();
                    EXPECT_FALSE(c.Refused) << c.Name;
                    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE)
                        << c.Name << ": the module runs COM in the apartment model";
                }
                catch (const vcl::Exception& a_Error)
                {
                    EXPECT_TRUE(c.Refused) << c.Name;
                    EXPECT_EQ(a_Error.Message(), "DAO35: OLE (COM) initialization failed");
                }
                EndDAOModule();
                EXPECT_EQ(CoInitialize(nullptr), c.ApartmentAfterEnd) << c.Name;
            });
        thread.join();
    }
}
