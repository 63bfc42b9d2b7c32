/*
 * Drives the login prompt with key strokes posted to the headless host and checks what it hands
 * back, what it remembers in the ini file and how a connection uses it. The keys, or the handler
 * that posts them, are set up before the prompt is run, because that call returns only after the
 * dialog has been answered. Each test has its own m_Folder as the game folder, so a name
 * remembered in one test does not reach another. TearDown resets the game folder before the base
 * class cleans up.
 */
#include "ModelFixture.h"

#include "frmPassW.h"
#include "TempGameFolder.h"
#include "TestBackEnd.h"
#include "WexButton.h"

#include "vcl/SysUtils.h"
#include "win32/GameFolder.h"
#include "win32/Keyboard.h"

#include <map>

using namespace testmodel;

namespace
{
constexpr int kBackspace = 0x0E;
constexpr int kTab = 0x0F;
constexpr int kEnter = 0x1C;
constexpr int kEscape = 0x01;

// The login prompt with the game folder a fresh temporary folder and keys typed
// through the headless host.
class LoginPromptTest : public BaseLibModel
{
protected:
    void SetUp() override
    {
        BaseLibModel::SetUp();
        win32::SetGameFolder(m_Folder.Path());
    }
    void TearDown() override
    {
        win32::ResetGameFolder();
        BaseLibModel::TearDown();
    }

    static void Key(int a_ScanCode)
    {
        auto& machine = static_cast<host::HeadlessHost&>(host::GetHost());
        machine.PostKey(a_ScanCode, true);
        machine.PostKey(a_ScanCode, false);
    }
    // Lower-case letters as key strokes.
    static void Type(const std::string& a_Text)
    {
        // Holds just the letters of the words typed here; at() throws for another letter, so new
        // text needs its scan codes added.
        static const std::map<char, int> scanCodes = {{'a', 0x1E}, {'e', 0x12}, {'g', 0x22}, {'h', 0x23},
                                                      {'i', 0x17}, {'j', 0x24}, {'m', 0x32}, {'n', 0x31}};
        for (const char character : a_Text)
        {
            Key(scanCodes.at(character));
        }
    }
    // Keys are routed to the field focused when the host's queue is read: the password
    // is typed once Tab has reached the user name field and moves on.
    static void TypePasswordAfterTab(TfrmLoginPrompt& a_Form, const std::string& a_Password, int a_Last)
    {
        // The handler runs after this function has returned, while the dialog reads its keys, so
        // it keeps copies of the password and the last key.
        a_Form.txtUserName->SetOnKeyDown(
            [a_Password, a_Last](vcl::TObject*, WORD& a_Key, vcl::TShiftState)
            {
                if (a_Key == VK_TAB)
                {
                    Type(a_Password);
                    Key(a_Last);
                }
            });
    }

    testing_support::TempGameFolder m_Folder;
};

TEST_F(LoginPromptTest, OkHandsBackTheTypedNameAndPasswordAndRemembersOnlyTheName)
{
    TfrmLoginPrompt form(nullptr);
    EXPECT_EQ(form.Caption(), "Inloggen");
    EXPECT_EQ(form.ActiveControl(), form.txtUserName);
    EXPECT_EQ(form.txtPassword->PasswordChar(), '*');
    EXPECT_EQ(form.btnOk->Caption(), "OK");
    EXPECT_EQ(form.btnCancel->Caption(), "Annuleren");

    std::string userName = "x";
    std::string password;
    // Removes the x that the prompt shows as the name passed in, so only jan remains.
    Key(kBackspace);
    Type("jan");
    Key(kTab);
    TypePasswordAfterTab(form, "geheim", kEnter);
    EXPECT_TRUE(ExecuteLoginPrompt(form, userName, password));
    EXPECT_EQ(userName, "jan");
    EXPECT_EQ(password, "geheim");
    EXPECT_EQ(form.txtPassword->DisplayText(), "******");

    const auto ini = m_Folder.ReadFile("WINDOWS/CORVANTA.INI");
    ASSERT_TRUE(ini.has_value());
    EXPECT_NE(ini->find("[Login]"), std::string::npos);
    EXPECT_NE(ini->find("UserName=jan"), std::string::npos);
    EXPECT_EQ(ini->find("geheim"), std::string::npos) << "the password is never written";
    EXPECT_EQ(m_DebugOutput.find("geheim"), std::string::npos);

    // The remembered name wins over the one passed in; the password passes through.
    userName = "kees";
    password = "pw";
    // Enter alone accepts the fields as filled in. No form is passed here, so jan can only come
    // from what the first login stored.
    Key(kEnter);
    EXPECT_TRUE(ShowLoginPrompt(userName, password));
    EXPECT_EQ(userName, "jan");
    EXPECT_EQ(password, "pw");
}

TEST_F(LoginPromptTest, AnEmptyNameIsRefusedWithAWarningAndCancelStoresNothing)
{
    std::string userName;
    std::string password = "pw";
    // The first key tries OK with an empty name and gets the warning. The dialog stays open, so
    // Escape is needed to end the call.
    Key(kEnter);
    Key(kEscape);
    EXPECT_FALSE(ShowLoginPrompt(userName, password));
    EXPECT_EQ(m_DebugOutput, "MessageBox []: U dient een gebruikersnaam in te voeren. -> OK\n")
        << "OK without a name warned and kept the dialog open";
    EXPECT_EQ(userName, "");
    EXPECT_EQ(password, "pw");

    // Cancel after typing: the caller's password stays, nothing is remembered.
    TfrmLoginPrompt form(nullptr);
    Type("jan");
    Key(kTab);
    TypePasswordAfterTab(form, "geheim", kEscape);
    EXPECT_FALSE(ExecuteLoginPrompt(form, userName, password));
    EXPECT_EQ(password, "pw");
    EXPECT_FALSE(m_Folder.Exists("WINDOWS/CORVANTA.INI"));
}

TEST_F(LoginPromptTest, AConnectionWithoutLoginFunctionAsksThePrompt)
{
    TTestDatabase database(m_Model, m_Folder.HostPath("login.db").string());
    database.LoginPrompt = true;
    database.UserName = "kees";
    database.Password = "pw";
    const auto connection = database.CreateConnection();

    // Open does not return before the prompt is answered, so the answer is queued first.
    Key(kEscape);
    EXPECT_THROW(connection->Open(), vcl::EAbort) << "a refused login ends the operation silently";
    EXPECT_FALSE(connection->GetIsOpen());

    // Accepts the name and password of the database as shown. The cancelled prompt before stored
    // no name, so nothing replaces kees.
    Key(kEnter);
    connection->Open();
    EXPECT_TRUE(connection->GetIsOpen());
    EXPECT_EQ(database.UserName, "kees");
    EXPECT_EQ(database.Password, "pw");
    connection->Close();
}
// The client area has the dialog's size inside its frame, and each label's accelerator
// focuses its edit.
TEST_F(LoginPromptTest, TheLabelsAcceleratorsFocusTheirEdits)
{
    TfrmLoginPrompt form(nullptr);
    EXPECT_EQ(form.ClientWidth(), 326);
    EXPECT_EQ(form.ClientHeight(), 132);
    EXPECT_GT(form.Height(), 132) << "the caption lies outside the client area";
    EXPECT_EQ(form.lblUsername->FocusControl(), form.txtUserName);
    form.Show();
    // The user name field has the focus at first, so each case has to move it to the other edit.
    // Upper and lower case letters both match.
    const struct
    {
        char Key;
        vcl::TWinControl* Focused;
    } cases[] = {{'w', form.txtPassword}, {'G', form.txtUserName}, {'W', form.txtPassword}};
    for (const auto& c : cases)
    {
        EXPECT_NE(form.Perform(vcl::CM_DIALOGCHAR, static_cast<WPARAM>(c.Key), 0), 0) << c.Key;
        EXPECT_EQ(GetFocus(), c.Focused->Handle()) << c.Key;
    }
    EXPECT_EQ(form.Perform(vcl::CM_DIALOGCHAR, 'x', 0), 0) << "no label has that accelerator";
    form.Hide();
}
} // namespace
