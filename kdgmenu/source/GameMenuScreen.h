#pragma once
// The base of every full-screen page of the menu: an 800 x 600 child of the main form
// with its background picture, the program's tile, the help, previous, next and quit
// buttons dressed by the data module's definitions, the darkening overlay and the
// panel the help agent stands in. A screen owns its components; one live screen of
// each class is found again through GetSingletonForm.

#include "GDIButton.h"
#include "GDIGraphic.h"
#include "TransparentControl.h"

#include "vcl/Form.h"
#include "vcl/Forms.h"
#include "vcl/Image.h"
#include "vcl/Label.h"

#include <typeindex>

// A form listed, while it lives, as the one form of its class.
class TSingletonForm : public vcl::TForm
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

class TGameMenuScreen : public TSingletonForm
{
public:
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 600;

    TGameMenuScreen(vcl::TComponent* a_Owner, std::type_index a_FormClass);

    // Size, overlay, background ("MainScre" for TfrmMainScreen: the class name's
    // characters 5 to 12, else "currentc") and the help button's state.
    void FormCreate(vcl::TObject* a_Sender);
    // Stops the voice, sets the buttons' texts and focuses Next, Previous or Quit.
    void FormShow(vcl::TObject* a_Sender);
    void btnHelpClick(vcl::TObject* a_Sender);
    // Nothing to start: the program ends with the quit hand-over.
    void BtnQuitClick(vcl::TObject* a_Sender);
    void BalloonClosed(vcl::TObject* a_Agent);

    // Hidden and taken off the main form.
    virtual void HideScreen();
    // Shown on the main form, then OnShowScreen.
    virtual void RefreshScreen();
    // The overlay darkens the whole screen while a dialog is open, and goes again.
    void Disable();
    void Enable();
    // The help agent hidden and back where it came from.
    void CloseAgent();

    vcl::TNotifyEvent OnShowScreen;

    vcl::TImage* imgBackGround;
    TGDIButton* btnHelp;
    TGDIButton* BtnPrevious;
    TGDIButton* BtnNext;
    TGDIButton* BtnQuit;
    TGDIGraphic* gdfAppTile;
    vcl::TLabel* lblTitle;
    TTransparentControl* pnlAgent;
    TGDIGraphic* imgBlack; // last, so that it lies over the other pictures

private:
    TGDIButton* MakeButton(const char* a_Name, int a_Left, int a_Top, const char* a_Definition,
                           vcl::TNotifyEvent a_OnClick);
};
