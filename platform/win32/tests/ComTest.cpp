// The start of the component object model, per thread, with its count of starts.

#include "win32/Com.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// Runs a_Body on a thread of its own, so that it starts from a thread without COM.
template <typename Body> void OnNewThread(Body a_Body)
{
    std::thread thread(a_Body);
    thread.join();
}

enum class Step
{
    Apartment,
    Multithreaded,
    Uninitialize,
};

struct Sequence
{
    const char* Name;
    std::vector<Step> Steps;
    // The answer of each start step, in order.
    std::vector<HRESULT> Answers;
};

// Performs a_Step; a start's answer is appended to a_Answers.
void Perform(Step a_Step, std::vector<HRESULT>& a_Answers)
{
    switch (a_Step)
    {
    case Step::Apartment:
        a_Answers.push_back(CoInitialize(nullptr));
        break;
    case Step::Multithreaded:
        a_Answers.push_back(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
        break;
    case Step::Uninitialize:
        CoUninitialize();
        break;
    }
}
} // namespace

TEST(Com, EachStartAnswersByTheThreadsModelAndCount)
{
    const Sequence sequences[] = {
        {"first, again, another model",
         {Step::Apartment, Step::Apartment, Step::Multithreaded},
         {S_OK, S_FALSE, RPC_E_CHANGED_MODE}},
        {"the model of the first start holds",
         {Step::Multithreaded, Step::Apartment, Step::Multithreaded},
         {S_OK, RPC_E_CHANGED_MODE, S_FALSE}},
        {"every start is undone once; then the thread starts anew in any model",
         {Step::Apartment, Step::Apartment, Step::Uninitialize, Step::Multithreaded, Step::Uninitialize,
          Step::Multithreaded},
         {S_OK, S_FALSE, RPC_E_CHANGED_MODE, S_OK}},
        {"a refused start is not counted",
         {Step::Apartment, Step::Multithreaded, Step::Uninitialize, Step::Multithreaded},
         {S_OK, RPC_E_CHANGED_MODE, S_OK}},
        {"an end without a start changes nothing",
         {Step::Uninitialize, Step::Uninitialize, Step::Multithreaded, Step::Apartment},
         {S_OK, RPC_E_CHANGED_MODE}},
    };
    for (const Sequence& sequence : sequences)
    {
        std::vector<HRESULT> answers;
        OnNewThread(
            [&]
            {
                for (Step step : sequence.Steps)
                    Perform(step, answers);
            });
        EXPECT_EQ(answers, sequence.Answers) << sequence.Name;
    }
}

TEST(Com, EachThreadKeepsItsOwnModel)
{
    OnNewThread(
        []
        {
            ASSERT_EQ(CoInitialize(nullptr), S_OK);
            HRESULT other = S_FALSE;
            OnNewThread([&] { other = CoInitializeEx(nullptr, COINIT_MULTITHREADED); });
            EXPECT_EQ(other, S_OK);
            EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
        });
}
