/*
 * Builds the menu's pages from one common set of components and moves the user between them. A
 * page enters itself in MODULE_SingletonList on construction and leaves it on destruction, so
 * navigation finds a live page by its class before making a new one. GLOBAL_FormList holds classes
 * rather than form pointers, because the page being left is released. Data must be ready before a
 * page is constructed, as the buttons take their definitions from it. The help agent is shared
 * between pages, so a page gives it back when it is darkened or destroyed.
 */
#include "GameMenuScreen.h"

#include "CoolBug.h"
#include "Data.h"
#include "FormAgent.h"
#include "MenuStrings.h"
#include "MenuUtils.h"
#include "ReqMessage.h"
#include "TraceScope.h"

#include "vcl/FileInfo.h"

#include <vector>

namespace
{
// Relative to the process's current directory, not to the program folder, so the tile is found
// only while that directory holds MenuGfx.
constexpr const char* APP_TILE_FILE = ".\\MenuGfx\\00030000.tga";
constexpr const char* FALLBACK_BACKGROUND = "currentc";
constexpr int MOUSE_CHECK_DELAY = 60;
constexpr uint8_t OVERLAY_FACTOR = 100;
// [MenuStrings] entries of the standard buttons.
constexpr int TEXT_QUIT = 40;
constexpr int TEXT_HELP = 41;
constexpr int TEXT_NEXT = 47;
constexpr int TEXT_PREVIOUS = 48;

// Form owns nothing; the form's own constructor and destructor add and remove the entry.
struct TSingletonInfo
{
    std::type_index FormClass;
    TSingletonForm* Form;
};
std::vector<TSingletonInfo> MODULE_SingletonList;
} // namespace

std::vector<TScreenClass> GLOBAL_FormList;

// The class comes in as an argument because typeid(*this) would name TSingletonForm here and in
// the destructor, not the derived class.
TSingletonForm::TSingletonForm(vcl::TComponent* a_Owner, std::type_index a_FormClass)
    : TCaptionForm(a_Owner), m_FormClass(a_FormClass)
{
    MODULE_SingletonList.push_back({a_FormClass, this});
}

TSingletonForm::~TSingletonForm() noexcept(false)
{
    for (auto entry = MODULE_SingletonList.rbegin(); entry != MODULE_SingletonList.rend(); ++entry)
    {
        if (entry->FormClass == m_FormClass)
        {
            // base() of a reverse iterator points one element past the one it stands for, so the
            // iterator is advanced first to erase the match itself. The loop must end here, since
            // erase invalidates the iterators.
            MODULE_SingletonList.erase(std::next(entry).base());
            break;
        }
    }
}

TSingletonForm* TSingletonForm::FindSingletonForm(std::type_index a_FormClass)
{
    for (const TSingletonInfo& entry : MODULE_SingletonList)
    {
        if (entry.FormClass == a_FormClass)
            return entry.Form;
    }
    return nullptr;
}

TGameMenuScreen::TGameMenuScreen(vcl::TComponent* a_Owner, TScreenClass a_ScreenClass)
    : TSingletonForm(a_Owner, a_ScreenClass.Type), m_ScreenClass(a_ScreenClass)
{
    SetDoubleBuffered(true);
    SetColor(vcl::clBlack);
    imgBackGround = new vcl::TImage(this);
    imgBackGround->SetName("imgBackGround");
    imgBackGround->SetParent(this);
    btnHelp = MakeButton("btnHelp", 448, 0, "gdfHelpBtn",
                         vcl::TNotifyEvent::Of<&TGameMenuScreen::btnHelpClick>(this));
    BtnPrevious = MakeButton("BtnPrevious", 448, 536, "gdfPreviousBtn",
                             vcl::TNotifyEvent::Of<&TGameMenuScreen::BtnPreviousClick>(this));
    BtnNext = MakeButton("BtnNext", 624, 536, "gdfNextBtn",
                         vcl::TNotifyEvent::Of<&TGameMenuScreen::BtnNextClick>(this));
    BtnQuit = MakeButton("BtnQuit", 624, 0, "gdfCancelBtn",
                         vcl::TNotifyEvent::Of<&TGameMenuScreen::BtnQuitClick>(this));
    gdfAppTile = new TGDIGraphic(this);
    gdfAppTile->SetName("gdfAppTile");
    gdfAppTile->SetParent(this);
    gdfAppTile->SetBounds(8, 8, 128, 60);
    LoadAppTile(*gdfAppTile);
    lblTitle = new vcl::TLabel(this);
    lblTitle->SetName("lblTitle");
    lblTitle->SetParent(this);
    lblTitle->SetBounds(8, 72, lblTitle->Width(), lblTitle->Height());
    lblTitle->Font().SetColor(vcl::clWhite);
    lblTitle->SetTransparent(true);
    pnlAgent = new TTransparentControl(this);
    pnlAgent->SetName("pnlAgent");
    pnlAgent->SetParent(this);
    pnlAgent->SetBounds(12, 104, 44, 66);
    ContextHelp = new TWexContextHelp(this);
    ContextHelp->SetName("ContextHelp");
    ContextHelp->SetParent(this);
    imgBlack = new TGDIGraphic(this);
    imgBlack->SetName("imgBlack");
    imgBlack->SetParent(this);
    imgBlack->SetTranslucent(true);
    imgBlack->SetTranslucencyFactor(OVERLAY_FACTOR);
    imgBlack->SetVisible(false);
    SetActiveControl(BtnQuit->WrappedControl());
    SetOnCreate(vcl::TNotifyEvent::Of<&TGameMenuScreen::FormCreate>(this));
    SetOnShow(vcl::TNotifyEvent::Of<&TGameMenuScreen::FormShow>(this));
    SetOnDestroy(vcl::TNotifyEvent::Of<&TGameMenuScreen::FormDestroy>(this));
}

TGDIButton* TGameMenuScreen::MakeButton(const char* a_Name, int a_Left, int a_Top, const char* a_Definition,
                                        vcl::TNotifyEvent a_OnClick)
{
    auto* button = new TGDIButton(this);
    button->SetName(a_Name);
    button->SetParent(this);
    button->SetDefinition(Data->ButtonDef(a_Definition));
    button->SetBounds(a_Left, a_Top, 175, 67);
    button->SetMouseCheckDelay(MOUSE_CHECK_DELAY);
    button->SetTabStop(true);
    button->SetOnClick(a_OnClick);
    return button;
}

void TGameMenuScreen::FormCreate(vcl::TObject*)
{
    const TTraceScope trace(ClassName() + ".FormCreate (baseform)");
    SetDoubleBuffered(true);
    // Centres the page: on a 1024 x 768 screen it starts at 112, 84, on 800 x 600 at 0, 0, and on
    // a smaller screen at negative coordinates.
    SetBounds((vcl::Screen().Width() - WIDTH) / 2, (vcl::Screen().Height() - HEIGHT) / 2, WIDTH, HEIGHT);
    imgBackGround->SetBounds(0, 0, WIDTH, HEIGHT);
    imgBlack->LinkedGraphic().Assign(Data->Image(DATA_IMAGE_BLACK));
    imgBlack->SetBounds(0, 0, WIDTH, HEIGHT);
    Enable();
    TBitmapManager* bitmaps = Data->BitmapManager();
    // substr throws when the class name has fewer than 4 characters, so derived screens need
    // longer names. The fallback is tried only when no picture was loaded under the class's own
    // name.
    if (!bitmaps->GetImgBitmapFromFile(imgBackGround, ClassName().substr(4, 8)))
        bitmaps->GetImgBitmapFromFile(imgBackGround, FALLBACK_BACKGROUND);
    btnHelp->SetEnabled(!Data->HelpFile().empty());
    CloseAgent();
}

void TGameMenuScreen::FormDestroy(vcl::TObject*)
{
    const TTraceScope trace(ClassName() + ".FormDestroy (baseform)");
    CloseAgent();
}

void TGameMenuScreen::FormShow(vcl::TObject*)
{
    const TTraceScope trace(ClassName() + ".FormShow");
    Data->SoundManager()->StopCurrentSound();
    btnHelp->SetCaption(MenuString(TEXT_HELP));
    BtnQuit->SetCaption(MenuString(TEXT_QUIT));
    BtnNext->SetCaption(MenuString(TEXT_NEXT));
    BtnPrevious->SetCaption(MenuString(TEXT_PREVIOUS));
    // The first visible one of Next and Previous gets the focus, else Quit. This runs at show time
    // because a derived screen may have hidden buttons since construction.
    TGDIButton* focused = BtnNext->Visible() ? BtnNext : BtnPrevious->Visible() ? BtnPrevious : BtnQuit;
    SetActiveControl(focused->WrappedControl());
}

void TGameMenuScreen::btnHelpClick(vcl::TObject*)
{
    const TTraceScope trace(ClassName() + ".btnHelpClick");
    OpenHelpAgent(*this, pnlAgent, vcl::TNotifyEvent::Of<&TGameMenuScreen::BalloonClosed>(this));
}

void TGameMenuScreen::BtnQuitClick(vcl::TObject*)
{
    const TTraceScope trace(ClassName() + ".BtnQuitClick");
    CloseAgent();
    Data->SetGameMode(0);
    Data->Exit();
}

void TGameMenuScreen::BtnNextClick(vcl::TObject*)
{
    CloseAgent();
}

void TGameMenuScreen::BtnPreviousClick(vcl::TObject*)
{
    CloseAgent();
    GoBack();
}

// The screen is darkened exactly once before the question, either before or after the first voice.
// Disable also closes the help agent, so without a_DarkenFirst an open agent stays until that
// voice has ended.
void TGameMenuScreen::ConfirmAndQuit(bool a_DarkenFirst)
{
    if (a_DarkenFirst)
        Disable();
    Data->PlayVoice("Mn_kdo23");
    Data->WaitForVoice();
    if (!a_DarkenFirst)
        Disable();
    if (ConfirmQuit())
    {
        Data->WaitForVoice();
        Data->PlayVoice("Mn_Kdo28");
        Data->WaitForVoice();
        // BtnQuitClick is not virtual, so this runs the base quit even if a derived screen has its
        // own handler of that name; a derived handler that calls ConfirmAndQuit is therefore not
        // entered again.
        TGameMenuScreen::BtnQuitClick(this);
    }
    Enable();
}

void TGameMenuScreen::BalloonClosed(vcl::TObject*)
{
    CloseAgent();
}

// Going from A to B and on to C leaves {A, B} in the history. This class is pushed before the
// target is made, so a target that calls SetIsRootForm while being created or shown drops this
// entry too. Release comes last, because the click handler that led here may still be running on
// this form.
void TGameMenuScreen::GotoScreen(TScreenClass a_ScreenClass)
{
    const TTraceScope trace(ClassName() + ".GotoScreen");
    GLOBAL_FormList.push_back(m_ScreenClass);
    TGameMenuScreen* target = a_ScreenClass.GetForm();
    HideScreen();
    target->RefreshScreen();
    Release();
}

void TGameMenuScreen::GoBack()
{
    const TTraceScope trace(ClassName() + ".GoBack");
    if (GLOBAL_FormList.empty())
        return;
    // Copied, not referenced, because pop_back destroys the element. From C with {A, B} this takes
    // B and leaves {A}; the current class is not pushed, so going back only shortens the history.
    const TScreenClass previous = GLOBAL_FormList.back();
    GLOBAL_FormList.pop_back();
    TGameMenuScreen* target = previous.GetForm();
    target->RefreshScreen();
    HideScreen();
    Release();
}

void TGameMenuScreen::SetIsRootForm()
{
    GLOBAL_FormList.clear();
}

void TGameMenuScreen::HideScreen()
{
    const TTraceScope trace(ClassName() + ".HideScreen");
    SetVisible(false);
    SetParent(nullptr);
}

void TGameMenuScreen::RefreshScreen()
{
    const TTraceScope trace(ClassName() + ".RefreshScreen");
    SetParent(vcl::Application().MainForm());
    SetVisible(true);
    // The event is optional, and calling it without a handler must be avoided. It comes after the
    // page is parented and visible, so the handler works on a page already in place.
    if (OnShowScreen.Method != nullptr)
        OnShowScreen(this);
}

// Calls are not counted: a single Enable lifts the overlay after several calls of Disable.
void TGameMenuScreen::Disable()
{
    Debug().InProc(ClassName() + ".TGameMenuScreen.Disable", TRACE_ONE_LINE);
    CloseAgent();
    imgBlack->BringToFront();
    imgBlack->SetVisible(true);
}

void TGameMenuScreen::Enable()
{
    Debug().InProc(ClassName() + ".TGameMenuScreen.Enable", TRACE_ONE_LINE);
    imgBlack->SendToBack();
    imgBlack->SetVisible(false);
}

// The leading :: is needed; without it the method would call itself without end.
void TGameMenuScreen::CloseAgent()
{
    ::CloseAgent();
}

// The agent may stand in a panel of the page that is closing, so it is hidden first and then given
// back its former parent before that page goes away.
void CloseAgent()
{
    TfrmAgent* agent = GetAgent();
    agent->HideAgent();
    agent->HideBalloon();
    agent->RestoreAgentParent();
}

void OpenHelpAgent(vcl::TForm& a_Form, TTransparentControl* a_Panel, vcl::TNotifyEvent a_OnBalloonClosed)
{
    Data->SoundManager()->StopCurrentSound();
    Data->PlayVoice("Mn_kdo21");
    Data->WaitForVoice();
    TfrmAgent* agent = GetAgent();
    agent->OnBalloonClosed = a_OnBalloonClosed;
    agent->SetBalloonPosition(bpTopLeft);
    const int context = GetContextId(a_Form.ClassName());
    // Context 0 means that the form class has no help context; the agent then keeps the one it
    // had. Otherwise one context is popped for the one pushed, so repeated clicks on help replace
    // it instead of piling up.
    if (context != 0)
    {
        agent->PopContext(false);
        agent->PushContext(context, false);
    }
    agent->ShowAgentIn(a_Panel);
    agent->ReopenBalloon();
    a_Form.Invalidate();
}

// A missing file is only logged; the tile then stays without this picture and the form still
// opens.
void LoadAppTile(TGDIGraphic& a_Tile)
{
    a_Tile.SetTranslucent(true);
    a_Tile.SetTranslucencyFactor(255);
    if (vcl::FileExists(APP_TILE_FILE))
        a_Tile.LinkedGraphic().SetFilename(APP_TILE_FILE);
    else
        Debug().WriteError(std::string("Unable to load: ") + APP_TILE_FILE);
}
