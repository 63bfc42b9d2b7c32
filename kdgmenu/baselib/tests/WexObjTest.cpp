/*
 * Tests how EHarlowe composes its texts, how nested guards append the call path to an exception,
 * how translators are installed and called, and what a failed assertion reports. GuardedProcedure
 * calls TBeta, which calls TAlpha, which raises, so one throw passes three guards. FirstTranslator
 * and SecondTranslator write to the shared log MODULE_TranslatorCalls, which its test clears
 * before use.
 */
#include "BaseLibTest.h"

#include "FatalError.h"
#include "WexObj.h"

#include <array>
#include <stdexcept>

namespace
{
class TAlpha : public TWexObject
{
public:
    void M1(const std::string& a_Message)
    {
        GuardMethod(ClassName(), "M1", "",
                    [&] { throw EHarlowe("TInner", "Raise", a_Message, "voor de gebruiker"); });
    }
};

class TBeta : public TWexObject
{
public:
    void M2(TAlpha& a_Alpha, const std::string& a_Message)
    {
        GuardMethod(ClassName(), "M2", "", [&] { a_Alpha.M1(a_Message); });
    }
};

void GuardedProcedure(TBeta& a_Beta, TAlpha& a_Alpha, const std::string& a_Message)
{
    // An empty class name marks a free procedure; its piece is <GuardedProcedure>, without a dot.
    GuardMethod("", "GuardedProcedure", "", [&] { a_Beta.M2(a_Alpha, a_Message); });
}

class TRaisingDestructor : public TWexObject
{
public:
    // Without a specification of its own, a destructor takes that of its bases and members, so
    // this throw needs a TWexObject destructor that may throw; otherwise the program would
    // terminate.
    ~TRaisingDestructor() override
    {
        GuardedDestroy([] { throw vcl::Exception("disk gone"); });
    }
};

using BaseLibObjects = BaseLibTest;

// Class and method are joined by one dot, and the method's trailing colon and white space give way
// to ": ", so "Open:  \t\r\n" with "busy" gives "TApp.Open: busy". An empty user text falls back
// to the technical one, and when that is empty too, to the whole message.
TEST_F(BaseLibObjects, HarloweMessagesJoinClassMethodAndText)
{
    const struct
    {
        const char* ClassName;
        const char* Method;
        const char* Technical;
        const char* User;
        const char* Message;
        const char* UserMessage;
    } cases[] = {
        {"TApp", ".RemoveModel: ", "Not found", "Model 'x' niet gevonden", "TApp.RemoveModel: Not found",
         "Model 'x' niet gevonden"},
        {"", "WindowsToWexMsgResult: ", "Not enough memory to create message box.", "",
         "WindowsToWexMsgResult: Not enough memory to create message box.",
         "Not enough memory to create message box."},
        {"TApp", "AddModel", "dup", "", "TApp.AddModel: dup", "dup"},
        {"TApp", "Open:  \t\r\n", "busy", "", "TApp.Open: busy", "busy"},
        {"TApp", "Open", "", "", "TApp.Open: ", "TApp.Open: "},
    };
    for (const auto& c : cases)
    {
        const EHarlowe harlowe(c.ClassName, c.Method, c.Technical, c.User);
        EXPECT_EQ(harlowe.Message(), c.Message);
        EXPECT_EQ(harlowe.UserMessage(), c.UserMessage);
        EXPECT_EQ(harlowe.MethodName(), c.Method);
        EXPECT_EQ(harlowe.ContextClassName(), c.ClassName);
        EXPECT_EQ(harlowe.TechnicalMessage(), c.Technical);
        EXPECT_EQ(harlowe.FirstSetting(), 1);
        EXPECT_EQ(harlowe.SecondSetting(), 4);
    }
}

// The dot between class and method is supplied when the method lacks it. Without a class, method
// and detail run together, and with an empty method so do class and detail: "TApp" and "detail"
// give <TAppdetail>.
TEST_F(BaseLibObjects, ContextPiecesNameClassMethodAndDetail)
{
    const struct
    {
        const char* ClassName;
        const char* Method;
        const char* Detail;
        const char* Piece;
    } cases[] = {
        {"TApp", "Destroy", "", "<TApp.Destroy>"},
        {"TApp", ".AddModel: ", "invalid pointer", "<TApp.AddModel: invalid pointer>"},
        {"TFinalizationList", ".Finalize: ", "Error during freeing all instances.",
         "<TFinalizationList.Finalize: Error during freeing all instances.>"},
        {"", "InStr", "", "<InStr>"},
        {"", "GlobalAppDestroy", "Freeing GLOBAL_APP went wrong",
         "<GlobalAppDestroyFreeing GLOBAL_APP went wrong>"},
        {"TApp", "", "detail", "<TAppdetail>"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ExceptionContextPiece(c.ClassName, c.Method, c.Detail), c.Piece);
    }
}

TEST_F(BaseLibObjects, ExceptionRecordsThePathThroughGuardedMethods)
{
    TAlpha alpha;
    TBeta beta;
    try
    {
        GuardedProcedure(beta, alpha, "boom");
        ADD_FAILURE() << "no exception";
    }
    catch (const EHarlowe& harlowe)
    {
        // Each guard appends its piece while the exception unwinds, so the path reads from the
        // innermost call outwards.
        EXPECT_EQ(harlowe.Message(), "TInner.Raise: boom <TAlpha.M1> <TBeta.M2> <GuardedProcedure>");
        EXPECT_EQ(harlowe.UserMessage(), "voor de gebruiker");
    }
}

TEST_F(BaseLibObjects, ForeignExceptionsPassGuardsUnchanged)
{
    // std::runtime_error is no vcl::Exception, so its text stays "plain"; the vcl::EListError
    // below keeps its type and gains <TApp.Run>.
    EXPECT_MESSAGE(GuardMethod("TApp", "Run", "", [] { throw std::runtime_error("plain"); }),
                   std::runtime_error, "plain");
    EXPECT_MESSAGE(GuardMethod("TApp", "Run", "", [] { throw vcl::EListError("bad"); }), vcl::EListError,
                   "bad <TApp.Run>");
    EXPECT_EQ(GuardMethod("TApp", "Run", "", [] { return 7; }), 7);
}

TEST_F(BaseLibObjects, RaisingDestructorAddsDestroyContext)
{
    auto* object = new TRaisingDestructor();
    EXPECT_MESSAGE(delete object, vcl::Exception, "disk gone <TRaisingDestructor.Destroy>");
}

std::vector<std::string> MODULE_TranslatorCalls;

std::string FirstTranslator(const std::exception_ptr&)
{
    MODULE_TranslatorCalls.push_back("first");
    return "translated";
}

std::string SecondTranslator(const std::exception_ptr& a_Exception)
{
    try
    {
        std::rethrow_exception(a_Exception);
    }
    catch (const vcl::Exception& exception)
    {
        MODULE_TranslatorCalls.push_back(std::string("second:") + exception.what());
    }
    return "";
}

// Installing FirstTranslator again adds no second call. Its non-empty answer neither keeps
// SecondTranslator from being called nor changes the exception's text. The log holds "second:x"
// without <TApp.Run>, so translators run before the guard adds its piece.
TEST_F(BaseLibObjects, TranslatorsSeeEveryGuardedExceptionInSlotOrder)
{
    MODULE_TranslatorCalls.clear();
    InstallExceptionTranslator(FirstTranslator);
    InstallExceptionTranslator(SecondTranslator);
    InstallExceptionTranslator(FirstTranslator);
    EXPECT_MESSAGE(GuardMethod("TApp", "Run", "", [] { throw vcl::Exception("x"); }), vcl::Exception,
                   "x <TApp.Run>");
    EXPECT_EQ(MODULE_TranslatorCalls, (std::vector<std::string>{"first", "second:x"}));
}

// Each N gives a separate function with its own address, so each one takes a new slot.
template <int N> std::string NumberedTranslator(const std::exception_ptr&)
{
    return std::to_string(N);
}

TEST_F(BaseLibObjects, EleventhTranslatorIsFatal)
{
    const std::array<TExceptionTranslator, 11> translators = {
        NumberedTranslator<1>, NumberedTranslator<2>,  NumberedTranslator<3>, NumberedTranslator<4>,
        NumberedTranslator<5>, NumberedTranslator<6>,  NumberedTranslator<7>, NumberedTranslator<8>,
        NumberedTranslator<9>, NumberedTranslator<10>, NumberedTranslator<11>};
    for (size_t i = 0; i < 10; ++i)
    {
        InstallExceptionTranslator(translators[i]);
    }
    // With all ten slots taken, installing a known translator still succeeds; only a new one is
    // fatal.
    InstallExceptionTranslator(translators[3]);
    EXPECT_MESSAGE(InstallExceptionTranslator(translators[10]), EFatalError,
                   "Fatal error: Cannot install any more ExceptionTranslators");
}

TEST_F(BaseLibObjects, AssertionsNameTheUnitAndLine)
{
    try
    {
        // The expected text finds this assertion by counting back from its own __LINE__, so
        // inserting or removing a line between the two, even a comment, makes the test fail.
        VCL_ASSERT(1 + 1 == 3, std::string("TApp") + "Insert at " + "5");
        ADD_FAILURE() << "no assertion";
    }
    catch (const vcl::EAssertionFailed& assertion)
    {
        EXPECT_EQ(std::string(assertion.what()),
                  "TAppInsert at 5 (WexObjTest, line " + std::to_string(__LINE__ - 6) + ")");
    }
    EXPECT_NO_THROW(VCL_ASSERT(true, "never"));
}
} // namespace
