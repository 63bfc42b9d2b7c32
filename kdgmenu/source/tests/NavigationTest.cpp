// Navigation between screens: GotoScreen keeps the way back, GoBack makes the screen
// left anew and releases the one it leaves, and the root screen has no way back.

#include "MenuRunTest.h"

#include "MainForm.h"

namespace
{
// Counts the constructions of both test screens together. It outlives a test, so the test sets it
// to 0 first.
int MODULE_Made = 0;

class TfrmFirstTest : public TGameMenuScreen
{
public:
    explicit TfrmFirstTest(vcl::TComponent* a_Owner)
        : TGameMenuScreen(a_Owner, ScreenClassOf<TfrmFirstTest>())
    {
        ++MODULE_Made;
    }
};

class TfrmSecondTest : public TGameMenuScreen
{
public:
    explicit TfrmSecondTest(vcl::TComponent* a_Owner)
        : TGameMenuScreen(a_Owner, ScreenClassOf<TfrmSecondTest>())
    {
        ++MODULE_Made;
    }
};

// The screen showing now; null when none is.
TGameMenuScreen* ShowingScreen()
{
    // Other forms, such as the main form, are in the list too; the cast passes over them.
    for (int i = 0; i < vcl::Screen().FormCount(); ++i)
    {
        if (auto* screen = dynamic_cast<TGameMenuScreen*>(vcl::Screen().Forms(i));
            screen != nullptr && screen->Showing())
            return screen;
    }
    return nullptr;
}

using NavigationTest = MenuRunTest;

TEST_F(NavigationTest, PreviousGoesBackThroughFreshScreensToTheRoot)
{
    MODULE_Made = 0;
    std::vector<std::string> shown;
    TGameMenuScreen* last = nullptr;
    bool started = false;
    // The driver may capture the locals by reference, since Run returns only after the program has
    // ended.
    Run({"/FIRSTTIME"},
        [&]
        {
            TGameMenuScreen* screen = ShowingScreen();
            // The driver comes every 20 ms, but each screen must be handled only once, when it
            // first shows.
            if (screen == nullptr || screen == last)
                return;
            last = screen;
            shown.push_back(screen->ClassName());
            if (!started)
            {
                started = true;
                // Made the root by hand, so that GoBack has nowhere to go and must leave this
                // screen showing.
                screen->SetIsRootForm();
                screen->GoBack();
                EXPECT_EQ(ShowingScreen(), screen) << "no way back from the root";
                screen->GotoScreen(ScreenClassOf<TfrmFirstTest>());
            }
            else if (shown.size() == 2)
                screen->GotoScreen(ScreenClassOf<TfrmSecondTest>());
            else if (shown.size() < 5)
            {
                // One entry for each screen on the way back: on the second test screen, the third
                // one shown, 5 - 3 = 2, and on the first test screen again 5 - 4 = 1.
                EXPECT_EQ(GLOBAL_FormList.size(), 5 - shown.size());
                screen->BtnPrevious->Click();
            }
            else
                PostMessageA(frmMain->Handle(), WM_CLOSE, 0, 0);
        });
    EXPECT_EQ(shown, (std::vector<std::string>{"TfrmMainScreen", "TfrmFirstTest", "TfrmSecondTest",
                                               "TfrmFirstTest", "TfrmMainScreen"}));
    // The first test screen is made twice, going there and coming back, and the second one once.
    EXPECT_EQ(MODULE_Made, 3) << "the first screen made anew on the way back";
    EXPECT_EQ(TraceCount("TfrmMainScreen.FormCreate (baseform)"), 2);
    EXPECT_EQ(TraceCount("TfrmSecondTest.FormDestroy (baseform)"), 1) << "released on leaving";
    EXPECT_TRUE(GLOBAL_FormList.empty());
}
} // namespace
