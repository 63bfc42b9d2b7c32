// Release steps: a failing step of a destructor is logged under its name and ends only
// itself; the next step runs and nothing leaves the destructor.
#include "WexTest.h"

#include "WexAssert.h"
#include "WexReleaseStep.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace
{
using WexReleaseStepTest = CWexTest;

// Releases in two steps, the first of them failing as a_Fail does.
class CTwoStepRelease
{
public:
    CTwoStepRelease(std::function<void()> a_Fail, int& a_Released)
        : m_Fail(std::move(a_Fail)), m_Released(a_Released)
    {
    }
    ~CTwoStepRelease()
    {
        WexReleaseStep("CTwoStepRelease: first", m_Fail);
        WexReleaseStep("CTwoStepRelease: second", [this] { ++m_Released; });
    }

private:
    std::function<void()> m_Fail;
    int& m_Released;
};

TEST_F(WexReleaseStepTest, AFailingStepIsLoggedUnderItsNameAndTheReleaseGoesOn)
{
    static_assert(noexcept(WexReleaseStep("step", [] { throw 1; })));
    const struct
    {
        const char* Case;
        std::function<void()> Fail;
        std::string Logged;
    } cases[] = {
        {"assertion", [] { WEXASSERT(std::string("texture").empty()); },
         "CTwoStepRelease: first failed: WexAssertion fails"},
        {"library exception", [] { throw std::out_of_range("index 7"); },
         "CTwoStepRelease: first failed: index 7\n"},
        {"anything else", [] { throw 7; }, "CTwoStepRelease: first failed\n"},
    };
    for (const auto& c : cases)
    {
        int released = 0;
        EXPECT_NO_THROW(CTwoStepRelease(c.Fail, released)) << c.Case;
        EXPECT_EQ(released, 1) << c.Case;
        EXPECT_NE(m_Game.ReadFile("ZephError01.log").value_or("").find(c.Logged), std::string::npos)
            << c.Case << ": " << m_Game.ReadFile("ZephError01.log").value_or("");
    }
}
} // namespace
