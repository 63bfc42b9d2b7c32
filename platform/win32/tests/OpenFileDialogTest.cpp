// The open-file dialog: what its list shows and how keys and clicks walk the folders and
// confirm a file, and the dialog window answered with keys and the mouse on the host.
#include "TempGameFolder.h"
#include "win32/OpenFileChooser.h"
#include "win32/OpenFileWindow.h"
#include "win32/WindowSystem.h"

#include "dinput/DirectInput.h"
#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using win32::openfile::CChooser;
using win32::openfile::FolderEntry;

constexpr const char* LEVEL_FILTER = "Level files\0*.bsp\0All\0*.*\0";

class OpenFileDialogTest : public testing_support::GameFolderTest
{
protected:
    void SetUp() override
    {
        m_Host = &host::UseFreshHeadlessHost();
        win32::ResetWindowSystem();
        for (const char* name : {"Levels/Level1_1.bsp", "Levels/Level1_2.bsp", "Levels/notes.txt",
                                 "Levels/Old/Level0.bsp", "Settings/GAME.INI", "VEDUZUV.INI"})
            m_Game.WriteFile(name, "x");
    }

    void TearDown() override
    {
        win32::ResetWindowSystem();
        host::ResetHost();
    }

    static CChooser InLevels(const std::string& a_Name = "", size_t a_Filter = 0)
    {
        return CChooser(win32::openfile::ReadFilters(LEVEL_FILTER), a_Filter,
                        win32::openfile::FolderOf(".\\Levels"), a_Name, true);
    }

    static std::vector<std::string> Shown(const CChooser& a_Chooser)
    {
        std::vector<std::string> names;
        for (const FolderEntry& entry : a_Chooser.GetEntries())
            names.push_back(entry.IsFolder ? "[" + entry.Name + "]" : entry.Name);
        return names;
    }

    OPENFILENAMEA Request()
    {
        OPENFILENAMEA request{};
        request.lpstrFilter = LEVEL_FILTER;
        request.nFilterIndex = 1;
        request.lpstrFile = m_File;
        request.nMaxFile = sizeof(m_File);
        request.lpstrInitialDir = ".\\Levels";
        request.lpstrTitle = "Select a .BSP file to view";
        request.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
        return request;
    }

    void Tap(int a_ScanCode)
    {
        m_Host->PostKey(a_ScanCode, true);
        m_Host->PostKey(a_ScanCode, false);
    }

    void Click(int a_X, int a_Y)
    {
        m_Host->PostMouseMove(a_X, a_Y);
        m_Host->PostMouseButton(host::MouseButton::Left, true);
        m_Host->PostMouseButton(host::MouseButton::Left, false);
    }

    host::HeadlessHost* m_Host = nullptr;
    char m_File[512] = {};
};

TEST_F(OpenFileDialogTest, ListsTheFoldersThenTheFilesOfTheFilter)
{
    using Names = std::vector<std::string>;
    CChooser chooser = InLevels();
    EXPECT_EQ(chooser.GetFolder(), "\\Levels");
    EXPECT_EQ(Shown(chooser), (Names{"[..]", "[Old]", "Level1_1.bsp", "Level1_2.bsp"}));
    EXPECT_EQ(chooser.GetFilter().Description, "Level files");

    chooser.NextFilter();
    EXPECT_EQ(chooser.GetFilter().Patterns, "*.*");
    EXPECT_EQ(Shown(chooser), (Names{"[..]", "[Old]", "Level1_1.bsp", "Level1_2.bsp", "notes.txt"}));
    EXPECT_EQ(Shown(InLevels("", 1)), Shown(chooser));

    chooser.Climb();
    EXPECT_EQ(chooser.GetFolder(), "\\");
    EXPECT_EQ(Shown(chooser), (Names{"[Levels]", "[Settings]", "VEDUZUV.INI"}));
    chooser.Climb();
    EXPECT_EQ(chooser.GetFolder(), "\\");
}

// The list and the name field lead to a file or into a folder; a named file that is not
// there is reported in the dialog, which stays open.
TEST_F(OpenFileDialogTest, KeysWalkTheFoldersAndConfirmAFile)
{
    std::string chosen;
    CChooser chooser = InLevels("Level1_1.bsp");
    EXPECT_EQ(chooser.GetSelection(), 2);
    chooser.MoveSelection(1);
    EXPECT_EQ(chooser.GetName(), "Level1_2.bsp");
    ASSERT_TRUE(chooser.Activate(chosen));
    EXPECT_EQ(chosen, "\\Levels\\Level1_2.bsp");

    chooser.Select(1);
    EXPECT_FALSE(chooser.Activate(chosen));
    EXPECT_EQ(chooser.GetFolder(), "\\Levels\\Old");
    chooser.Select(0);
    EXPECT_FALSE(chooser.Activate(chosen));
    EXPECT_EQ(chooser.GetFolder(), "\\Levels");

    CChooser typed = InLevels();
    typed.MoveSelection(2);
    EXPECT_EQ(typed.GetName(), "Level1_1.bsp");
    for (const char c : std::string("Level9.bsp"))
        typed.Type(c);
    EXPECT_FALSE(typed.Activate(chosen));
    EXPECT_EQ(typed.GetProblem(), "File not found: Level9.bsp");
    for (int n = 0; n < 10; ++n)
        typed.Backspace();
    EXPECT_EQ(typed.GetName(), "");
    typed.Backspace();
    EXPECT_EQ(typed.GetFolder(), "\\");
    for (const char c : std::string("Levels\\level1_1.bsp"))
        typed.Type(c);
    ASSERT_TRUE(typed.Activate(chosen));
    EXPECT_EQ(chosen, "Levels\\level1_1.bsp");
}

// On the host the dialog is a window of its own with the request's title; Down, Down,
// Enter walks from ".." past "Old" to the first level and then the second.
TEST_F(OpenFileDialogTest, TheWindowIsAnsweredWithKeys)
{
    std::string title;
    int width = 0;
    m_Host->SetFrameObserver(
        [&](const host::HeadlessHost::Frame& a_Frame)
        {
            if (!title.empty())
                return;
            title = m_Host->GetWindowTitle();
            width = a_Frame.Width;
            Tap(DIK_DOWN);
            Tap(DIK_DOWN);
            Tap(DIK_DOWN);
            Tap(DIK_RETURN);
        });
    std::string chosen;
    ASSERT_TRUE(win32::openfile::RunOpenFileWindow(Request(), chosen));
    m_Host->SetFrameObserver(nullptr);
    EXPECT_EQ(chosen, "\\Levels\\Level1_2.bsp");
    EXPECT_EQ(title, "Select a .BSP file to view");
    EXPECT_EQ(width, 460);
    EXPECT_FALSE(m_Host->HasWindow());
}

TEST_F(OpenFileDialogTest, TheWindowIsAnsweredWithTheMouse)
{
    constexpr int LIST_FIRST_ROW_Y = 40 + 9;
    constexpr int ROW = 18;
    // A double click on "Old" opens it; one on its level confirms that.
    Click(100, LIST_FIRST_ROW_Y + ROW);
    Click(100, LIST_FIRST_ROW_Y + ROW);
    Click(100, LIST_FIRST_ROW_Y + ROW);
    Click(100, LIST_FIRST_ROW_Y + ROW);
    std::string chosen;
    ASSERT_TRUE(win32::openfile::RunOpenFileWindow(Request(), chosen));
    EXPECT_EQ(chosen, "\\Levels\\Old\\Level0.bsp");

    // Cancel, and Escape.
    Click(405, 287);
    EXPECT_FALSE(win32::openfile::RunOpenFileWindow(Request(), chosen));
    Tap(DIK_ESCAPE);
    EXPECT_FALSE(win32::openfile::RunOpenFileWindow(Request(), chosen));
}

// Fifteen levels fill more than the list's nine rows: the wheel and the scroll bar's
// arrow move the view while the selection stays at the top, so that a double click on
// the first row shown takes the entry scrolled to.
TEST_F(OpenFileDialogTest, TheWheelAndTheScrollBarScrollALongList)
{
    constexpr int FIRST_ROW_Y = 40 + 9;
    constexpr int DOWN_ARROW_X = 440;
    constexpr int DOWN_ARROW_Y = 208;
    for (int level = 10; level < 25; ++level)
        m_Game.WriteFile("Many/Level" + std::to_string(level) + ".bsp", "x");
    OPENFILENAMEA request = Request();
    request.lpstrInitialDir = ".\\Many";
    const struct
    {
        const char* How;
        std::function<void()> Scroll;
        const char* Chosen;
    } cases[] = {
        {"the wheel, three rows a notch", [this] { m_Host->PostMouseWheel(-1); }, "\\Many\\Level12.bsp"},
        {"two notches", [this] { m_Host->PostMouseWheel(-2); }, "\\Many\\Level15.bsp"},
        {"past the end, the last page", [this] { m_Host->PostMouseWheel(-9); }, "\\Many\\Level16.bsp"},
        {"the down arrow, a row a click",
         [this]
         {
             Click(DOWN_ARROW_X, DOWN_ARROW_Y);
             Click(DOWN_ARROW_X, DOWN_ARROW_Y);
         },
         "\\Many\\Level11.bsp"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.How);
        // A fresh host each time, so that the Escape that ends a run gone wrong is not
        // left for the next one.
        m_Host = &host::UseFreshHeadlessHost();
        win32::ResetWindowSystem();
        m_Host->PostMouseMove(100, FIRST_ROW_Y);
        c.Scroll();
        Click(100, FIRST_ROW_Y);
        Click(100, FIRST_ROW_Y);
        Tap(DIK_ESCAPE);
        std::string chosen;
        EXPECT_TRUE(win32::openfile::RunOpenFileWindow(request, chosen));
        EXPECT_EQ(chosen, c.Chosen);
    }
}

// A headless host has no person in front of it: without a responder the call cancels.
TEST_F(OpenFileDialogTest, AHeadlessHostWithoutAResponderCancels)
{
    OPENFILENAMEA request = Request();
    EXPECT_FALSE(GetOpenFileNameA(&request));
}
} // namespace
