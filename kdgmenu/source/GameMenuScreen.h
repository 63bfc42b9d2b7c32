#pragma once
// The base of every full-screen page of the menu: an 800 x 600 child of the main form
// with its background picture, the program's tile, the help, previous, next and quit
// buttons dressed by the data module's definitions, the darkening overlay and the
// panel the help agent stands in. A screen owns its components; one live screen of
// each class is found again through GetSingletonForm. GLOBAL_FormList is the back
// history: the classes of the screens left by GotoScreen.

#include "CaptionForm.h"
#include "GDIButton.h"
#include "GDIGraphic.h"
#include "TransparentControl.h"
#include "WexContextHelp.h"

#include "vcl/Form.h"
#include "vcl/Forms.h"
#include "vcl/Image.h"
#include "vcl/Label.h"

#include <type_traits>
#include <typeindex>
#include <vector>

// A form listed, while it lives, as the one form of its class.
class TSingletonForm : public TCaptionForm
{
public:
    explicit TSingletonForm(vcl::TComponent* a_Owner, std::type_index a_FormClass);
    ~TSingletonForm() noexcept(false) override;

    // The live form of that class; null when there is none.
    static TSingletonForm* FindSingletonForm(std::type_index a_FormClass);

private:
    std::type_index m_FormClass;
};

// The live form of class T, else a new one owned by the application.
template <class T> T* GetSingletonForm()
{
    if (auto* found = dynamic_cast<T*>(TSingletonForm::FindSingletonForm(typeid(T))))
        return found;
    T* form = nullptr;
    vcl::Application().CreateForm(form);
    return form;
}

class TGameMenuScreen;

// A screen class: its type, and the way to its one live screen (made when none lives).
struct TScreenClass
{
    std::type_index Type;
    TGameMenuScreen* (*GetForm)();

    bool operator==(const TScreenClass& a_Other) const { return Type == a_Other.Type; }
};

// The back history of the screens.
extern std::vector<TScreenClass> GLOBAL_FormList;

class TGameMenuScreen : public TSingletonForm
{
public:
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 600;

    TGameMenuScreen(vcl::TComponent* a_Owner, TScreenClass a_ScreenClass);

    // Size, overlay, background ("MainScre" for TfrmMainScreen: the class name's
    // characters 5 to 12, else "currentc") and the help button's state.
    void FormCreate(vcl::TObject* a_Sender);
    void FormDestroy(vcl::TObject* a_Sender);
    // Stops the voice, sets the buttons' texts and focuses Next, Previous or Quit.
    void FormShow(vcl::TObject* a_Sender);
    void btnHelpClick(vcl::TObject* a_Sender);
    // Nothing to start: the program ends with the quit hand-over.
    void BtnQuitClick(vcl::TObject* a_Sender);
    // Screens that go somewhere call this first from their own handler.
    void BtnNextClick(vcl::TObject* a_Sender);
    void BtnPreviousClick(vcl::TObject* a_Sender);
    void BalloonClosed(vcl::TObject* a_Agent);

    // This screen's class goes on the history; a_ScreenClass's screen shows and this
    // one is released.
    virtual void GotoScreen(TScreenClass a_ScreenClass);
    // The last screen class of the history shows, made anew, and this one is released;
    // nothing with an empty history.
    virtual void GoBack();
    // Hidden and taken off the main form.
    virtual void HideScreen();
    // Shown on the main form, then OnShowScreen.
    virtual void RefreshScreen();
    // The overlay darkens the whole screen while a dialog is open, and goes again.
    void Disable();
    void Enable();
    // The help agent hidden and back where it came from.
    void CloseAgent();
    // Empties the history: GoBack from here does nothing.
    void SetIsRootForm();
    // The quit question over the darkened screen ("Mn_kdo23" before it); confirmed,
    // "Mn_Kdo28" and the base quit. a_DarkenFirst darkens before that first voice.
    void ConfirmAndQuit(bool a_DarkenFirst);
    const TScreenClass& ScreenClass() const { return m_ScreenClass; }

    vcl::TNotifyEvent OnShowScreen;

    vcl::TImage* imgBackGround;
    TGDIButton* btnHelp;
    TGDIButton* BtnPrevious;
    TGDIButton* BtnNext;
    TGDIButton* BtnQuit;
    TGDIGraphic* gdfAppTile;
    vcl::TLabel* lblTitle;
    TTransparentControl* pnlAgent;
    TWexContextHelp* ContextHelp;
    TGDIGraphic* imgBlack; // last, so that it lies over the other pictures

private:
    TGDIButton* MakeButton(const char* a_Name, int a_Left, int a_Top, const char* a_Definition,
                           vcl::TNotifyEvent a_OnClick);

    TScreenClass m_ScreenClass;
};

// The screen class of T, which must be a TGameMenuScreen.
template <class T> TScreenClass ScreenClassOf()
{
    static_assert(std::is_base_of_v<TGameMenuScreen, T>, "not a menu screen");
    return {typeid(T), []() -> TGameMenuScreen* { return GetSingletonForm<T>(); }};
}

// The help agent hidden and back where it came from.
void CloseAgent();
// The help button of screens and dialogs: "Mn_kdo21" awaited, then the agent stands
// in a_Panel with its balloon at the top left, on the form class's help context.
void OpenHelpAgent(vcl::TForm& a_Form, TTransparentControl* a_Panel, vcl::TNotifyEvent a_OnBalloonClosed);
// The program's tile ".\MenuGfx\00030000.tga", translucent with factor 255.
void LoadAppTile(TGDIGraphic& a_Tile);
