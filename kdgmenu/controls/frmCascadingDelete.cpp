/*
 * Runs the modal dialog that decides what happens to objects referring to one being deleted.
 * ShowCascadingDeleteForm creates the form, calls InitDialog and shows it; InitDialog queries the
 * referring objects, then fills the texts, options and combo from the result. The allowed actions
 * arrive as bits in m_DeleteFlags, and ValidateChoice narrows them to the chosen one when OK is
 * accepted. A scratch object of the referring class supplies the foreign key property, both for
 * building the query and for testing a replacement key. FormDestroy detaches the controls before
 * the list and the scratch object are released.
 */
#include "frmCascadingDelete.h"

#include "AWCControls.h"
#include "AWGrid2.h"

#include "WexButton.h"
#include "WexComboBox2.h"

#include "AppModel.h"
#include "AppObj.h"
#include "AppObjSimpleQueryList.h"
#include "AppSortOrder.h"
#include "CorvantaMessages.h"
#include "PropContainer.h"
#include "SQLBuilder.h"
#include "WexLocale.h"
#include "WexMessages.h"
#include "WexString.h"

#include "crt/CodePage.h"
#include "vcl/Forms.h"

namespace
{
constexpr int kWidth = 647;
constexpr int kHeight = 377;

// The words of a sentence about one class: its article, caption and pronoun.
struct TClassWords
{
    std::string Article;
    std::string Caption;
    std::string Pronoun;
};

// The article and pronoun follow the class's grammatical gender, so a class whose gender is
// gPlural gets plural words here too.
TClassWords SingularWords(const TAppObjDesc* a_ObjDesc)
{
    return {GetDefiniteArticle(a_ObjDesc->GetGender()), LocaleCase(a_ObjDesc->GetCaption()),
            GetRelavitePronoun(a_ObjDesc->GetGender())};
}

// Passes gPlural instead of the class's own gender, since the article and pronoun must agree with
// the plural caption.
TClassWords PluralWords(const TAppObjDesc* a_ObjDesc)
{
    return {GetDefiniteArticle(gPlural), LocaleCase(a_ObjDesc->GetPluralCaption()),
            GetRelavitePronoun(gPlural)};
}

void UseDialogFont(vcl::TControl& a_Control)
{
    a_Control.Font().SetName("MS Sans Serif");
    a_Control.Font().SetHeight(-11);
}

// The form is both owner, which frees the control, and parent, which shows it, so the raw pointers
// kept in the form's fields are not deleted by hand.
template <class T> T* Place(vcl::TForm* a_Form, int a_Left, int a_Top, int a_Width, int a_Height)
{
    auto* control = new T(a_Form);
    control->SetParent(a_Form);
    control->SetBounds(a_Left, a_Top, a_Width, a_Height);
    return control;
}

vcl::TLabel* MakeLabel(vcl::TForm* a_Form, int a_Left, int a_Top, int a_Width, int a_Height,
                       const std::string& a_Caption)
{
    auto* label = Place<vcl::TLabel>(a_Form, a_Left, a_Top, a_Width, a_Height);
    // Automatic sizing is off so that the label keeps its given box and longer text wraps inside
    // it.
    label->SetAutoSize(false);
    label->SetWordWrap(true);
    label->SetCaption(a_Caption);
    return label;
}

vcl::TRadioButton* MakeOption(vcl::TForm* a_Form, int a_Top, const std::string& a_Caption, int a_TabOrder)
{
    auto* option = Place<vcl::TRadioButton>(a_Form, 16, a_Top, 113, 17);
    option->SetCaption(a_Caption);
    option->Font().SetStyle(vcl::fsBold);
    option->SetTabOrder(a_TabOrder);
    return option;
}

TWexButton* MakeButton(vcl::TForm* a_Form, int a_Top, TWexButtonKind a_Kind, int a_TabOrder)
{
    auto* button = Place<TWexButton>(a_Form, 544, a_Top, 91, 25);
    button->SetKind(a_Kind);
    button->SetMargin(4);
    button->SetTabOrder(a_TabOrder);
    UseDialogFont(*button);
    button->Font().SetColor(vcl::clBtnText);
    return button;
}

bool StartsWithIgnoringCase(const std::string& a_Text, const std::string& a_Prefix)
{
    // Searching backwards from position 0 can match only at the very start, so the rest of the
    // text is not scanned. An empty prefix matches every text.
    return crt::AnsiUpperCase(a_Text).rfind(crt::AnsiUpperCase(a_Prefix), 0) == 0;
}
} // namespace

TfrmCascadingDelete::TfrmCascadingDelete(vcl::TComponent* a_Owner) : vcl::TForm(a_Owner)
{
    SetCaption("Verwijderen");
    SetBorderStyle(vcl::TFormBorderStyle::bsDialog);
    UseDialogFont(*this);
    SetBounds(0, 0, kWidth, kHeight);
    // The client area has the dialog's size; the window's frame comes around it.
    RECT client{};
    GetClientRect(Handle(), &client);
    // The window was first given the size wanted for its client area, so the shortfall is the
    // frame. If the client width comes out as 641, the frame takes 647 - 641 = 6 and the new width
    // is 2 * 647 - 641 = 653.
    const int width = 2 * kWidth - client.right;
    const int height = 2 * kHeight - client.bottom;
    SetBounds((vcl::Screen().Width() - width) / 2, (vcl::Screen().Height() - height) / 2, width, height);
    btnOk = MakeButton(this, 8, bkOK, 0);
    btnOk->SetOnClick(vcl::TNotifyEvent::Of<&TfrmCascadingDelete::btnOkClick>(this));
    btnCancel = MakeButton(this, 40, bkCancel, 1);
    Shape1 = Place<vcl::TShape>(this, 532, -3, 2, 386);
    Shape1->Pen().Color = vcl::clBtnShadow;
    optCascadingDelete = MakeOption(this, 207, "Verwijderen", 2);
    optNullify = MakeOption(this, 250, "Leegmaken", 3);
    optChange = MakeOption(this, 293, "Wijzigen", 4);
    // The labels made with an empty caption get their text in CopyDataToControls, once the objects
    // are known; lblMessage2's text is replaced there as well.
    pnlMessage = MakeLabel(this, 16, 8, 505, 33, "");
    lblMessage2 =
        MakeLabel(this, 16, 184, 505, 17, "Kies de gewenste optie om het verwijderen mogelijk te maken.");
    lblCascadingDelete = MakeLabel(this, 40, 223, 480, 28, "");
    lblNullify = MakeLabel(this, 40, 266, 480, 28, "");
    lblChange = MakeLabel(this, 40, 309, 480, 28, "");
    lblcboChange = MakeLabel(this, 47, 347, 153, 17, "Nieuwe waarde");
    lblcboChange->SetWordWrap(false);
    lblcboChange->SetAlignment(vcl::TAlignment::taRightJustify);
    cboChange = Place<TWexCustomComboBox2>(this, 224, 344, 257, 21);
    cboChange->SetTabOrder(6);
    grdFKAppObj = Place<TAWGrid2>(this, 8, 45, 513, 137);
    grdFKAppObj->SetName("grdFKAppObj");
    grdFKAppObj->SetAutoSizeColumns(true);
    grdFKAppObj->DoubleBuffer = false;
    grdFKAppObj->IncrementalSearch = true;
    grdFKAppObj->SetRootName("grdFKAppObj");
    grdFKAppObj->SettingsCaption = "Beeldopties";
    grdFKAppObj->AllowedInlineActions = AIA_ALL;
    grdFKAppObj->NewItemText = "[nieuw]";
    grdFKAppObj->SetTabOrder(5);
    SetOnDestroy(vcl::TNotifyEvent::Of<&TfrmCascadingDelete::FormDestroy>(this));
}

// Defined here, where the classes behind the owning pointers are complete; the header only
// declares them forward.
TfrmCascadingDelete::~TfrmCascadingDelete() noexcept(false) = default;

// Depends on the scratch object, so it can be called only between InitDialog and FormDestroy.
const TAppObjDesc* TfrmCascadingDelete::ReferringDesc() const
{
    return m_ScratchAppObj->GetObjDesc();
}

// Returns the property inside the scratch object, so a value written through it does not change
// any of the listed referring objects. The descriptor is a second output of the lookup and is not
// needed here.
TAppProp* TfrmCascadingDelete::ForeignKeyProp() const
{
    TAppProp* prop = nullptr;
    const TAppPropDesc* propDesc = nullptr;
    m_ScratchAppObj->GetPropByRefEx(m_ForeignKey, true, prop, propDesc);
    return prop;
}

// The order of steps matters. The scratch object must exist before the condition is built, as
// ForeignKeyProp looks in it; the condition must be set before the list opens; and the texts come
// after opening because their wording depends on the number of objects found.
void TfrmCascadingDelete::InitDialog(TAppDatabaseConnection* a_Connection, TAppObj* a_AppObj,
                                     uint8_t a_DeleteFlags, const TPropRef& a_ForeignKey)
{
    m_NewValue = vcl::Variant();
    m_Connection = a_Connection;
    m_ForeignKey = a_ForeignKey;
    m_DeletedAppObj = a_AppObj;
    m_DeleteFlags = a_DeleteFlags;

    // The foreign key names the class that holds it, so the referring class is looked up by that
    // type in the deleted object's model.
    const TAppObjDesc* referring =
        a_AppObj->GetObjDesc()->GetModel()->GetObjDescByType(a_ForeignKey.BaseObjType);
    m_ScratchAppObj = referring->CreateAppObj();
    m_AppObjList = std::make_unique<TAppObjSimpleQueryList>(referring->GetDefaultSortOrder(), a_Connection);
    TConditionArray conditions(5, true, referring);
    // Selects the referring objects whose foreign key equals the primary key of the object being
    // deleted.
    conditions.AddConditions(
        {WhereOpen(), ForeignKeyProp(), WhereEqual(), a_AppObj->GetPKProp()->GetAsVariant(), WhereClose()});
    m_AppObjList->SetConditionArray(&conditions);
    // The grid gets a plain pointer while m_AppObjList stays the owner, which is why FormDestroy
    // disconnects the controls first.
    grdFKAppObj->SetAppObjList(m_AppObjList.get());
    m_AppObjList->Open();

    CopyDataToControls();
    InitChangeCombo();
}

void TfrmCascadingDelete::CopyDataToControls()
{
    VCL_ASSERT(m_ScratchAppObj != nullptr, "Assertion failure");
    pnlMessage->SetCaption(GetPnlMessage());
    lblMessage2->SetCaption("Wat wilt u doen?");
    lblCascadingDelete->SetCaption(GetDeleteText());
    const TAppPropDesc* keyDesc = ReferringDesc()->GetPropDescByPropRef(m_ForeignKey);
    const std::string keyName = LocaleCase(keyDesc->GetDisplayName());
    lblNullify->SetCaption(vcl::Format("Het veld '%s' leegmaken.", keyName.c_str()));
    lblChange->SetCaption(vcl::Format("Het veld '%s' een andere waarde geven.", keyName.c_str()));

    struct TOption
    {
        vcl::TRadioButton* Button;
        vcl::TLabel* Label;
        uint8_t Flag;
    };
    for (const TOption& option :
         {TOption{optCascadingDelete, lblCascadingDelete, pfkfCascadingDelete},
          TOption{optNullify, lblNullify, pfkfNullify}, TOption{optChange, lblChange, pfkfChange}})
    {
        // Each radio button and its explanation are enabled together by one bit of the allowed
        // set. ValidateChoice later ignores disabled buttons.
        const bool allowed = (m_DeleteFlags & option.Flag) != 0;
        option.Button->SetEnabled(allowed);
        option.Label->SetEnabled(allowed);
    }
    // Preselects the first allowed option in the order change, nullify, delete. With nullify and
    // delete allowed, nullify is checked; deletion is preselected only when it is the sole option.
    if (optChange->Enabled())
    {
        optChange->SetChecked(true);
    }
    else if (optNullify->Enabled())
    {
        VCL_ASSERT(!keyDesc->HasFlag(PF_REQUIRED), ClassName() + ".CopyDataToControls: " +
                                                       ": pfkfNullify and pfRequired are mutually exclusive");
        optNullify->SetChecked(true);
    }
    else if (optCascadingDelete->Enabled())
    {
        optCascadingDelete->SetChecked(true);
    }
    else
    {
        // Reached when none of the three action bits is set. ShowCascadingDeleteForm only checks
        // that the set is not zero, so a set holding just other bits ends here.
        VCL_ASSERT(false, ClassName() + ".CopyDataToControls: " + " No option enabled");
    }
}

std::string TfrmCascadingDelete::GetPnlMessage()
{
    const TAppObjDesc* deleted = m_DeletedAppObj->GetObjDesc();
    const TAppObjDesc* referring = ReferringDesc();
    VCL_ASSERT(deleted->GetGender() <= gPlural, ClassName() + ".GetPnlMessage: " + " Unhandled case-part");
    // One object of a class whose gender is gPlural still needs plural verbs. An empty list counts
    // as singular unless the class itself is plural.
    const bool plural = m_AppObjList->GetCount() > 1 || referring->GetGender() == gPlural;
    const std::string verb = deleted->GetGender() == gPlural ? " worden verwijderd" : " wordt verwijderd";
    // The two halves agree separately: the first verb follows the deleted object's class, the
    // second the referring objects. Each variant of the second half has five placeholders, which
    // with the first three makes the eight arguments below, so a changed sentence must keep their
    // number and order.
    const std::string format =
        "Als %s %s \"%s\"" + verb +
        (plural
             ? ", worden ook %s %s %s ernaar verwijzen aangepast. In onderstaande lijst staan %s %s opgesomd:"
             : ", wordt ook %s %s %s ernaar verwijst aangepast. In onderstaande lijst staat %s %s genoemd:");
    const TClassWords subject = SingularWords(deleted);
    const TClassWords others = plural ? PluralWords(referring) : SingularWords(referring);
    // The describing text goes in as an argument and not as part of the format, so a percent sign
    // in it is printed as it is.
    const std::string describing = m_DeletedAppObj->GetDescribingString();
    return vcl::Format(format.c_str(), subject.Article.c_str(), subject.Caption.c_str(), describing.c_str(),
                       others.Article.c_str(), others.Caption.c_str(), others.Pronoun.c_str(),
                       others.Article.c_str(), others.Caption.c_str());
}

std::string TfrmCascadingDelete::GetDeleteText()
{
    // Unlike the panel message, this needs no test for a plural class: the sentence has no verb to
    // agree, and SingularWords already picks the article from the class's gender.
    const TClassWords others =
        m_AppObjList->GetCount() >= 2 ? PluralWords(ReferringDesc()) : SingularWords(ReferringDesc());
    return UpperFirstChar(
        vcl::Format("%s %s definitief verwijderen.", others.Article.c_str(), others.Caption.c_str()));
}

void TfrmCascadingDelete::InitChangeCombo()
{
    const bool allowed = (m_DeleteFlags & pfkfChange) != 0;
    cboChange->SetEnabled(allowed);
    lblcboChange->SetEnabled(allowed);
    // The keys and the combo's rows are cleared and filled together, because ValidateChoice uses
    // the row number as an index into m_ChangeKeys.
    m_ChangeKeys.clear();
    cboChange->Items().Clear();
    if (!allowed)
    {
        cboChange->SetValue("");
        return;
    }
    // Every object of the deleted object's class but itself can be chosen.
    const TAppObjDesc* referred = m_DeletedAppObj->GetObjDesc();
    TAppObjSimpleQueryList candidates(referred->GetDefaultSortOrder(), m_Connection);
    TConditionArray conditions(5, true, referred);
    // Leaves out the object being deleted, as pointing the key back at it would not remove the
    // reference.
    conditions.AddConditions({WhereOpen(), m_DeletedAppObj->GetPKProp(), WhereNotEqual(),
                              m_DeletedAppObj->GetPKProp()->GetAsVariant(), WhereClose()});
    candidates.SetConditionArray(&conditions);
    candidates.Open();
    for (bool more = candidates.MoveFirst(); more; more = candidates.MoveNext())
    {
        const TAppObj* candidate = candidates.GetCurrentAppObj();
        cboChange->Items().Add(candidate->GetDescribingString());
        // Only the text and the key are kept, so the candidate list can be closed and dropped when
        // the loop is done.
        m_ChangeKeys.push_back(candidate->GetPKProp()->GetAsVariant());
    }
    candidates.Close();
    // As typing "a" would: the first object whose text starts with it, else the first.
    int chosen = m_ChangeKeys.empty() ? -1 : 0;
    // With the rows "Berg", "Appel" and "Azen" this picks row 1, the first match. Without a match
    // row 0 stays chosen, and an empty combo keeps -1, which ValidateChoice treats as no key.
    for (int i = 0; i < cboChange->Items().Count(); ++i)
    {
        if (StartsWithIgnoringCase(cboChange->Items().Strings(i), "a"))
        {
            chosen = i;
            break;
        }
    }
    cboChange->SetItemIndex(chosen);
}

// Finds the chosen action and, for a change, the new key. Neither m_NewValue nor m_DeleteFlags is
// touched until the choice is accepted, so after a refusal the full allowed set is still in place
// for another try.
bool TfrmCascadingDelete::ValidateChoice()
{
    struct TOption
    {
        vcl::TRadioButton* Button;
        uint8_t Flag;
    };
    uint8_t chosen = 0;
    for (const TOption& option : {TOption{optCascadingDelete, pfkfCascadingDelete},
                                  TOption{optNullify, pfkfNullify}, TOption{optChange, pfkfChange}})
    {
        if (option.Button->Enabled() && option.Button->Checked())
        {
            chosen = option.Flag;
            break;
        }
    }
    VCL_ASSERT(chosen != 0, " Internal inconsistency");
    if (chosen == pfkfChange)
    {
        // Only a change needs the combo: its row's key goes into the scratch object.
        TAppProp* key = ForeignKeyProp();
        const int row = cboChange->ItemIndex();
        if (row >= 0 && row < static_cast<int>(m_ChangeKeys.size()))
        {
            key->SetAsVariant(m_ChangeKeys[static_cast<size_t>(row)]);
        }
        else
        {
            // Clearing removes a key left by an earlier attempt; without it the test below could
            // accept a value that is no longer selected.
            key->Clear();
        }
        if (!key->IsInitialized())
        {
            std::string warning;
            GetMessage_FieldMustHaveValue(key, warning);
            ShowWarning(warning);
            // SetFocus raises an error in the VCL when the control cannot take the focus, hence
            // the check.
            if (cboChange->CanFocus())
            {
                cboChange->SetFocus();
            }
            return false;
        }
        m_NewValue = key->GetAsVariant();
    }
    m_DeleteFlags = chosen;
    return true;
}

void TfrmCascadingDelete::btnOkClick(vcl::TObject*)
{
    // With mrNone the modal loop keeps running, so a refused choice leaves the dialog open for
    // correction.
    SetModalResult(ValidateChoice() ? vcl::mrOk : vcl::mrNone);
}

void TfrmCascadingDelete::FormDestroy(vcl::TObject*)
{
    // The grid still points at the list, so the controls let go before it is destroyed. The
    // scratch object goes last, as the list's condition was built from its property.
    AWC_DisconnectControls(this);
    m_AppObjList.reset();
    m_ScratchAppObj.reset();
}

// Callers should look at the result first: after a cancel a_DeleteFlags still holds the whole
// allowed set and a_Value is unassigned, while after OK the set is exactly one action.
bool ShowCascadingDeleteForm(TAppDatabaseConnection* a_Connection, TAppObj* a_AppObj, vcl::Variant& a_Value,
                             uint8_t& a_DeleteFlags, const TPropRef& a_ForeignKey)
{
    VCL_ASSERT((a_DeleteFlags & pfkfNoConfirm) == 0, " Parameter has an illegal value");
    VCL_ASSERT(a_DeleteFlags != 0, " Parameter has an illegal value");
    const auto form = vcl::MakeOwnedComponent<TfrmCascadingDelete>(nullptr);
    // Whatever happens, the caller gets the form's action set and value.
    struct TCopyBack
    {
        const TfrmCascadingDelete& Form;
        vcl::Variant& Value;
        uint8_t& Flags;
        ~TCopyBack()
        {
            Flags = Form.DeleteFlags();
            Value = Form.NewValue();
        }
    };
    form->InitDialog(a_Connection, a_AppObj, a_DeleteFlags, a_ForeignKey);
    // Declared after the form, so it is destroyed before it and reads a live object, once the
    // result of ShowModal is known. It exists only after InitDialog has returned, so an exception
    // there leaves the caller's variables as they were.
    const TCopyBack copyBack{*form, a_Value, a_DeleteFlags};
    return form->ShowModal() == vcl::mrOk;
}
