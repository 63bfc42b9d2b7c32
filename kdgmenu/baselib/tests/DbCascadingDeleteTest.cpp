/*
 * Deletes a customer that orders refer to, under each rule the foreign key can carry: no rule,
 * cascading, emptying the key and changing it. The fixture takes the rule from the test parameter
 * and fills the tables with the same rows, and each derived fixture is instantiated with one rule.
 * A test calls DeleteRecursively, then compares the message boxes shown and a text image of both
 * tables with what it expects. Answers to boxes are queued beforehand, and a scripted dialog
 * supplies the new key where the rule asks for one.
 */
#include "DAOFixture.h"

#include "DbCascadingDelete.h"
#include "DbIntegrityMessages.h"
#include "PropContainer.h"

#include "host/HeadlessHost.h"
#include "host/Host.h"

using namespace klantmodel;

namespace
{
// A cascading-delete dialog that answers as a test tells it and counts its calls.
class TScriptedCascadingDeleteDialog : public TCustomCascadingDeleteDialog
{
public:
    TScriptedCascadingDeleteDialog() : TCustomCascadingDeleteDialog(nullptr) {}

    // Both outputs are filled in even when the answer is a refusal, so a test with Accept set to
    // false shows that the caller heeds the result and not the values.
    bool Execute(TAppDatabaseConnection*, TAppObj*, vcl::Variant& a_Value, uint8_t& a_DeleteFlags,
                 const TPropRef&) override
    {
        ++Calls;
        a_DeleteFlags = Flags;
        a_Value = Value;
        return Accept;
    }

    bool Accept = true;
    uint8_t Flags = pfkfCascadingDelete;
    vcl::Variant Value;
    int Calls = 0;
};

// A customer Jan with two orders and a customer Piet without.
class BaseLibCascade : public BaseLibDAO, public ::testing::WithParamInterface<uint8_t>
{
protected:
    // The test parameter becomes the delete rule for the reference from order to customer, which
    // is how one SetUp serves all the rules.
    uint8_t OrderDeleteFlags() const override { return GetParam(); }
    void SetUp() override
    {
        BaseLibDAO::SetUp();
        OpenBuilt();
        m_Jan = InsertKlant("Jan");
        m_Piet = InsertKlant("Piet");
        // Both orders, with keys 1 and 2, belong to Jan. Two are needed to see the plural question
        // and to see one dialog answer serve several rows.
        for (int amount : {10, 20})
        {
            auto order = Create<TOrder>();
            order->Klant->SetValue(m_Jan->ID->GetValue());
            order->Bedrag->SetValue(amount);
            EXPECT_TRUE(m_Connection->InsertAppObj(order.get()));
        }
    }

    // "klant, order: key" for every row, in key order.
    std::string Rows()
    {
        // Each row becomes "key=value " and each table ends in "| ". Order 1 of customer 1 reads
        // "1=1 ", and with its key emptied it reads "1= ", because VarToStr turns NULL into empty
        // text.
        std::string rows;
        for (const char* sql :
             {"SELECT ID, Naam FROM klant ORDER BY ID", "SELECT ID, KlantID FROM bestelling ORDER BY ID"})
        {
            auto query = m_Connection->CreateSelectQuery(false);
            query->AddSQL(sql);
            query->Open();
            // Open already stands on the first record. AtRecord is false for an empty table, so no
            // field is read and only the "| " is added.
            for (bool more = query->AtRecord(); more; more = query->MoveNext())
            {
                vcl::Variant id;
                vcl::Variant other;
                query->GetFieldValue(0, id);
                query->GetFieldValue(1, other);
                rows += id.AsString() + "=" + vcl::VarToStr(other) + " ";
            }
            rows += "| ";
        }
        return rows;
    }
    // The message boxes shown, one line each.
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> boxes;
        // Only lines closed by a newline are looked at; text after the last newline is ignored. A
        // line counts when it starts with "MessageBox", which keeps other debug output out of the
        // count.
        for (size_t start = 0, end; (end = m_DebugOutput.find('\n', start)) != std::string::npos;
             start = end + 1)
        {
            const std::string line = m_DebugOutput.substr(start, end - start);
            if (line.rfind("MessageBox", 0) == 0)
            {
                boxes.push_back(line);
            }
        }
        return boxes;
    }
    static void Answer(const char* a_Button)
    {
        // The answer waits in the host for a message box, so it must be queued before the call
        // that shows one. The tests that queue nothing count on the box letting the delete go on.
        static_cast<host::HeadlessHost&>(host::GetHost()).QueueMessageBoxAnswer(a_Button);
    }
    // The first line of the question before the referring rows are deleted.
    std::string ContinueQuestion(bool a_Several)
    {
        // The order is empty because only its type matters for the wording. If the text holds no
        // line break, find returns npos and substr gives the whole text.
        const auto order = Create<TOrder>();
        std::string text;
        GetMessage_ConfirmContinueDelete(m_Jan.get(), order.get(), a_Several, text);
        return text.substr(0, text.find("\r\n"));
    }

    std::unique_ptr<TKlant> m_Jan;
    std::unique_ptr<TKlant> m_Piet;
    // What Rows gives right after SetUp. A refused or rolled back delete must lead back to exactly
    // this.
    const std::string m_Before = "1=Jan 2=Piet | 1=1 2=1 | ";
};

// INSTANTIATE_TEST_SUITE_P gives its values to every test of a suite. With a class for each rule,
// a test runs only under the rule it was written for.
class BaseLibCascadeNone : public BaseLibCascade
{
};
class BaseLibCascadeDelete : public BaseLibCascade
{
};
class BaseLibCascadeNullify : public BaseLibCascade
{
};
class BaseLibCascadeChange : public BaseLibCascade
{
};

TEST_P(BaseLibCascadeNone, AnObjectNobodyRefersToIsAskedForOnceAndAReferredOneIsRefused)
{
    ASSERT_EQ(Rows(), m_Before);
    // The output is emptied before each call, so Boxes counts only what that call shows.
    m_DebugOutput.clear();
    EXPECT_TRUE(m_Connection->DeleteRecursively(m_Piet.get(), true, nullptr));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("Weet u zeker dat u \"Piet\" wilt verwijderen?"), std::string::npos);

    m_DebugOutput.clear();
    // No confirmation is asked for here, yet one box appears: the warning that there are
    // references. Piet was deleted above, so the rows compared below hold only Jan and his orders.
    EXPECT_FALSE(m_Connection->DeleteRecursively(m_Jan.get(), false, nullptr));
    std::string warning;
    GetMessage_CannotDelete_ThereAreReferences(m_Jan.get(), Create<TOrder>().get(), warning);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find(warning), std::string::npos) << Boxes()[0];
    EXPECT_EQ(Rows(), "1=Jan | 1=1 2=1 | ");
    EXPECT_EQ(m_Connection->GetTransactionCount(), 0);
}
INSTANTIATE_TEST_SUITE_P(NoRule, BaseLibCascadeNone, ::testing::Values(uint8_t{0}));

TEST_P(BaseLibCascadeDelete, TwoReferringRowsAskOnePluralQuestion)
{
    Answer("No");
    m_DebugOutput.clear();
    EXPECT_FALSE(m_Connection->DeleteRecursively(m_Jan.get(), true, nullptr));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find(ContinueQuestion(true)), std::string::npos) << Boxes()[0];
    // Were both wordings the same, finding the plural question above would prove nothing.
    EXPECT_NE(ContinueQuestion(true), ContinueQuestion(false));
    EXPECT_EQ(Rows(), m_Before);

    m_DebugOutput.clear();
    // The queued "No" was used up by the first attempt, so this one goes through and takes both
    // orders along with Jan.
    EXPECT_TRUE(m_Connection->DeleteRecursively(m_Jan.get(), true, nullptr));
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Rows(), "2=Piet | | ");
}
INSTANTIATE_TEST_SUITE_P(Cascading, BaseLibCascadeDelete, ::testing::Values(pfkfCascadingDelete));

TEST_P(BaseLibCascadeNullify, ReferringRowsLoseTheirKeyUnlessTheFinalAnswerIsNo)
{
    TScriptedCascadingDeleteDialog dialog;
    // The last question is refused: the emptied keys come back.
    Answer("No");
    EXPECT_FALSE(m_Connection->DeleteRecursively(m_Jan.get(), true, &dialog));
    EXPECT_EQ(Rows(), m_Before);
    // Emptying a key needs no value from the user, so the dialog is not called, neither here nor
    // in the accepted run.
    EXPECT_EQ(dialog.Calls, 0);

    m_DebugOutput.clear();
    EXPECT_TRUE(m_Connection->DeleteRecursively(m_Jan.get(), true, &dialog));
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(dialog.Calls, 0);
    EXPECT_EQ(Rows(), "2=Piet | 1= 2= | ");
}
INSTANTIATE_TEST_SUITE_P(NullifyQuietly, BaseLibCascadeNullify,
                         ::testing::Values(static_cast<uint8_t>(pfkfNullify | pfkfNoConfirm)));

TEST_P(BaseLibCascadeChange, TheDialogChoosesTheNewKeyAndIsNeededForIt)
{
    // This rule needs a new key, and without a dialog there is nobody to give one, so the delete
    // is refused.
    EXPECT_FALSE(m_Connection->DeleteRecursively(m_Jan.get(), false, nullptr));
    EXPECT_EQ(Rows(), m_Before);

    TScriptedCascadingDeleteDialog dialog;
    dialog.Accept = false;
    EXPECT_FALSE(m_Connection->DeleteRecursively(m_Jan.get(), false, &dialog));
    EXPECT_EQ(Rows(), m_Before);

    // A key the engine refuses fails the first referring row: the whole delete goes back.
    dialog.Accept = true;
    dialog.Flags = pfkfChange;
    dialog.Value = vcl::Variant(99);
    EXPECT_FALSE(m_Connection->DeleteRecursively(m_Jan.get(), false, &dialog));
    EXPECT_EQ(Rows(), m_Before);
    EXPECT_EQ(m_Connection->GetTransactionCount(), 0);

    // The earlier attempts were counted too. From zero, a count of 1 for two orders shows that one
    // answer is used for both.
    dialog.Calls = 0;
    dialog.Value = vcl::Variant(m_Piet->ID->GetValue());
    EXPECT_TRUE(m_Connection->DeleteRecursively(m_Jan.get(), false, &dialog));
    EXPECT_EQ(dialog.Calls, 1);
    EXPECT_EQ(Rows(), "2=Piet | 1=2 2=2 | ");
}
INSTANTIATE_TEST_SUITE_P(Change, BaseLibCascadeChange, ::testing::Values(pfkfChange));
} // namespace
