/*
 * Tests the lists that pass one event on to several handlers, including lists that change while a
 * round of calls is running. Each TListener writes its name into the m_Calls vector shared through
 * the fixture and then runs a reaction chosen by the test, so the order of calls can be read
 * afterwards and a handler can edit the list or throw in the middle of a round. The last test
 * covers the variant that can be switched off, which counts its Disable calls.
 */
#include "BaseLibTest.h"

#include "UNevList.h"

#include <functional>
#include <limits>

namespace
{
// A handler object whose reaction a test chooses.
class TListener : public TWexObject
{
public:
    TListener(std::string a_Name, std::vector<std::string>& a_Calls)
        : m_Name(std::move(a_Name)), m_Calls(a_Calls)
    {
    }

    void OnNotify(vcl::TObject* a_Sender)
    {
        // The name is recorded before the reaction runs, so a handler that throws still shows up
        // in m_Calls.
        m_Calls.push_back(m_Name);
        m_LastSender = a_Sender;
        if (m_Reaction)
        {
            m_Reaction();
        }
    }
    // Builds a new event value on each call. Remove therefore has to recognise a handler by its
    // object and method.
    vcl::TNotifyEvent Handler() { return vcl::TNotifyEvent::Of<&TListener::OnNotify>(this); }

    std::function<void()> m_Reaction;
    vcl::TObject* m_LastSender = nullptr;

private:
    std::string m_Name;
    std::vector<std::string>& m_Calls;
};

class BaseLibNotify : public BaseLibTest
{
public:
    ~BaseLibNotify() noexcept override = default;

    TWexObject m_Sender;
    // Declared before the listeners, which keep a reference to it, so it is destroyed after them.
    std::vector<std::string> m_Calls;
    TListener m_A{"A", m_Calls};
    TListener m_B{"B", m_Calls};
    TListener m_C{"C", m_Calls};
    TNotifyEventList m_List{&m_Sender};

    void AddAll()
    {
        for (TListener* listener : {&m_A, &m_B, &m_C})
        {
            m_List.Add(listener->Handler());
        }
    }
};

TEST_F(BaseLibNotify, HandlersRunInOrderWithTheSender)
{
    AddAll();
    m_List.Notify();
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(m_C.m_LastSender, &m_Sender);
}

TEST_F(BaseLibNotify, ChangesOfTheListDuringNotifySkipNothingAndRepeatNothing)
{
    // The round must survive edits. Removing B or A, already reached, may not make it skip C;
    // removing C, still to come, silences it; and a handler added during the round waits for the
    // next one.
    const struct
    {
        const char* Name;
        std::function<void(BaseLibNotify&)> ReactionOfB;
        std::vector<std::string> Calls;
    } cases[] = {
        {"B removes itself", [](BaseLibNotify& t) { t.m_List.Remove(t.m_B.Handler()); }, {"A", "B", "C"}},
        {"B removes A", [](BaseLibNotify& t) { t.m_List.Remove(t.m_A.Handler()); }, {"A", "B", "C"}},
        {"B removes C", [](BaseLibNotify& t) { t.m_List.Remove(t.m_C.Handler()); }, {"A", "B"}},
        {"B adds A again", [](BaseLibNotify& t) { t.m_List.Add(t.m_A.Handler()); }, {"A", "B", "C"}},
    };
    for (const auto& c : cases)
    {
        // The previous case has changed the list, so each case starts from a fresh A, B, C.
        m_List.Clear();
        m_Calls.clear();
        AddAll();
        m_B.m_Reaction = [&] { c.ReactionOfB(*this); };
        m_List.Notify();
        EXPECT_EQ(m_Calls, c.Calls) << c.Name;
    }
}

TEST_F(BaseLibNotify, RemoveTakesTheFirstMatchOnlyAndRequiresIt)
{
    m_List.Add(m_A.Handler());
    m_List.Add(m_B.Handler());
    m_List.Add(m_A.Handler());
    m_List.Remove(m_A.Handler());
    m_List.Notify();
    // From A, B, A the first A disappears, which leaves B before the remaining A.
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"B", "A"}));
    EXPECT_ASSERTION(m_List.Remove(m_C.Handler()), "TNotifyEventList.Remove: Event handler was not found");
}

TEST_F(BaseLibNotify, AccessViolationInAHandlerBecomesHarlowe)
{
    AddAll();
    m_A.m_Reaction = [] { throw vcl::EAccessViolation("Access violation at address 0"); };
    try
    {
        m_List.Notify();
        ADD_FAILURE() << "no exception";
    }
    catch (const EHarlowe& harlowe)
    {
        // The access violation is wrapped: the message names the class of the handler's object and
        // keeps the original text on a second line, while the user text leaves that line out.
        EXPECT_EQ(harlowe.Message(), "TNotifyEventList.Notify: Notify to object of class TListener failed\r\n"
                                     "Access violation at address 0");
        EXPECT_EQ(harlowe.UserMessage(), "Notify to object of class TListener failed");
    }
    // Other exceptions pass through unchanged. They also end the round, so B and C are not called.
    m_A.m_Reaction = [] { throw vcl::EListError("other"); };
    m_Calls.clear();
    EXPECT_MESSAGE(m_List.Notify(), vcl::EListError, "other");
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"A"}));
}

TEST_F(BaseLibNotify, EnabledListIsSilentWhileDisabled)
{
    TEnabledNotifyEventList list(&m_Sender);
    list.Add(m_A.Handler());
    // Disabling nests: after two calls to Disable, one Enable is not enough.
    list.Disable();
    list.Disable();
    list.Enable();
    EXPECT_FALSE(list.IsEnabled());
    list.Notify();
    EXPECT_TRUE(m_Calls.empty());
    list.Enable();
    EXPECT_TRUE(list.IsEnabled());
    list.Notify();
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"A"}));
    EXPECT_ASSERTION(list.Enable(), "TEnabledNotifyEventList.Enable: Unbalanced en/disable");
    // The count fits in a byte: 255 nested calls succeed, and the next one raises an overflow
    // instead of wrapping to 0, which would enable the list.
    for (int i = 0; i < std::numeric_limits<uint8_t>::max(); ++i)
    {
        list.Disable();
    }
    EXPECT_THROW(list.Disable(), vcl::EIntOverflow);
}
} // namespace
