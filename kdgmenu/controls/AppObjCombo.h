#pragma once
// TCustomAppObjCombo: a combo for choosing one application object. Its edit shows a
// property of the chosen object, its drop-down is an application-object grid box,
// typing searches the list and completes the text, Up and Down step through the list
// without opening it, and with AllowNew a text that names no object stays as the text
// of a new object, drawn in NewColor. The combo owns its edit, its popup and its own
// copy of the chosen object (CurrentAppObj); the popup owns the list.

#include "AppObjEdit.h"
#include "AppObjGridBox.h"
#include "WexCustomCombo.h"

#include "vcl/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TCustomAppObjCombo;

enum class TSearchOptionsEnum : uint8_t
{
    SO_INCREMENTAL = 1,
    SO_ALL_COLUMNS = 2,
};
using TSearchOptionsSet = uint8_t;
constexpr TSearchOptionsSet SO_INCREMENTAL = static_cast<uint8_t>(TSearchOptionsEnum::SO_INCREMENTAL);
constexpr TSearchOptionsSet SO_ALL_COLUMNS = static_cast<uint8_t>(TSearchOptionsEnum::SO_ALL_COLUMNS);

// Replaces the text of the shown property everywhere: edit, popup cells and search.
using TOnGetDisplayString = std::function<std::string(TAppObj* a_AppObj)>;

// The combo's inner edit; its owner must be a TCustomAppObjCombo.
class TAppObjComboEdit : public TAppObjEdit
{
public:
    explicit TAppObjComboEdit(vcl::TComponent* a_Owner);

    // "<class>.GetCombo: Owner is no TCustomAppObjCombo" for another owner.
    TCustomAppObjCombo* GetCombo() const;
    // While set, text changes start no search.
    bool Updating = false;
    // Runs a_Step with Updating set; the old value comes back, also on an exception.
    template <class F> void RunUpdating(F&& a_Step)
    {
        const bool old = Updating;
        Updating = true;
        try
        {
            a_Step();
        }
        catch (...)
        {
            Updating = old;
            throw;
        }
        Updating = old;
    }
    // OnGetDisplayString of the combo when set, else the property's text.
    void UpdateText() override;

protected:
    // Unless Updating: the edit's change, then the combo's search.
    void Change() override;
    // Delete on a selection with AllowNew marks it deleted; the combo hears the key.
    void KeyDown(WORD& a_Key, vcl::TShiftState a_Shift) override;
    // The combo's key events hear the edit's keys, with the edit as sender; Enter and
    // Esc end here.
    void KeyPress(char& a_Key) override;
    void KeyUp(WORD& a_Key, vcl::TShiftState a_Shift) override;
    // With ShowColumnsInEdit and not focused: every popup column of the object side by
    // side, in proportion to the columns' weights.
    void Paint() override;
    // Borderless: the text uses the whole client area.
    RECT DefaultEditRect() const override { return ClientRect(); }
    // The combo's filter first; then its keys, the popup's keys and the stepping keys;
    // Backspace over a completion removes it and one typed character; a cancel mode
    // from outside the combo and its popup closes the popup.
    void WndProc(vcl::TMessage& a_Message) override;

private:
    // True when the key went to the combo or its list.
    bool ComboKeyTaken(vcl::TMessage& a_Message);
    void PaintColumns(TCustomAppObjCombo& a_Combo);
};

// The combo's drop-down list: a parentless stay-on-top grid box that never takes the
// focus; its owner must be a TCustomAppObjCombo.
class TPopupAppObjGridBox : public TAppObjGridBox
{
public:
    explicit TPopupAppObjGridBox(vcl::TComponent* a_Owner);

    // "<class>.GetCombo: Owner is no TCustomAppObjCombo" for another owner.
    TCustomAppObjCombo* GetCombo() const;
    // The combo's OnGetDisplayString when set.
    void GetDisplayText(TAppProp* a_Prop, std::string& a_Text) override;

protected:
    // Rows that a click does not activate.
    std::unique_ptr<TWexCustomMatrixBox> CreateMatrixBox() override;
    void CreateParams(TCreateParams& a_Params) override;
    // A click takes the row and closes the popup.
    void MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
};

class TCustomAppObjCombo : public TWexCustomCombo
{
public:
    explicit TCustomAppObjCombo(vcl::TComponent* a_Owner);
    ~TCustomAppObjCombo() noexcept(false) override;

    vcl::TCustomEdit* GetEdit() override { return m_Edit; }
    vcl::TWinControl* GetPopup() override { return m_Popup; }
    TAppObjComboEdit& Edit() const { return *m_Edit; }
    TPopupAppObjGridBox& Popup() const { return *m_Popup; }

    bool GetActive() const { return m_Popup->Active(); }
    // Opens or closes the list, then shows what the text names.
    void SetActive(bool a_Value);
    const TAppObjDesc* GetAppObjDesc() const { return m_Popup->AppObjDesc(); }
    // The popup's, then the edit shows the first display field of a new CurrentAppObj.
    void SetAppObjDesc(const TAppObjDesc* a_AppObjDesc);
    TAppDatabaseConnection* GetConnection() const { return m_Popup->GetConnection(); }
    void SetConnection(TAppDatabaseConnection* a_Connection) { m_Popup->SetConnection(a_Connection); }
    TAppSortOrder* GetSortOrder() const { return m_Popup->GetSortOrder(); }
    // Asserts display fields; the first is searched.
    void SetSortOrder(const TAppSortOrder* a_SortOrder);
    TConditionArray* GetConditionArray() const { return m_Popup->GetConditionArray(); }
    // Positions on the object of that key, or empties the combo.
    void SetKeyValue(const vcl::Variant& a_Key);
    // Copies a_AppObj into CurrentAppObj.
    void SetAppObj(const TAppObj* a_AppObj);
    TAppObj* CurrentAppObj() const { return m_CurrentAppObj.get(); }
    // The property of CurrentAppObj that the edit shows, made when needed.
    TAppProp* GetDisplayProp() const;
    std::string GetCurrentDisplayText() const;
    bool IsTextEmpty() const { return m_Edit->Text().empty(); }
    // Active, with an object, showing a text in NewColor.
    bool IsNewText() const;

    const std::string& Text() const { return m_Edit->Text(); }
    void SetText(const std::string& a_Text) { m_Edit->SetText(a_Text); }
    bool AllowNew() const { return m_AllowNew; }
    // Turned off, the list's current object is taken.
    void SetAllowNew(bool a_Value);
    void SetReadOnly(bool a_Value) override;
    int DropDownCount = 8;
    bool ShowColumnsInEdit = false;
    bool SelectionDeleted = false;
    vcl::TColor NewColor = vcl::clNavy;
    TSearchOptionsSet SearchOptions = SO_INCREMENTAL | SO_ALL_COLUMNS;
    TOnGetDisplayString OnGetDisplayString;
    const TPropRef& SearchPropRef() const { return m_SearchPropRef; }
    bool NewTextShown() const { return m_NewTextShown; }
    int ItemHeight() const { return m_Popup->RowHeight(); }
    void SetItemHeight(int a_Value) { m_Popup->SetRowHeight(a_Value); }
    bool GridLines() const { return m_Popup->GridLines(); }
    void SetGridLines(bool a_Value) { m_Popup->SetGridLines(a_Value); }
    bool ShowHeader() const { return m_Popup->ShowHeader(); }
    void SetShowHeader(bool a_Value) { m_Popup->SetShowHeader(a_Value); }

    // The text lookup: the list's object that the text names, completed, or a new text.
    void SyncPopup() override;
    // Takes the list's current object.
    void AcceptPopup() override;
    // Hooks for the data-aware combo.
    virtual void FilterEditDlgCode(vcl::TMessage& a_Message, bool& a_Handled);
    virtual void FilterEditMessage(vcl::TMessage& a_Message, bool& a_Handled);
    // The incremental search over the columns; the matching column becomes the shown one.
    virtual bool LocateText();
    // With the popup open, the list's cursor follows the popup's highlighted row.
    void FollowPopupRow();

protected:
    // OnChange only when the text or the current object's key changed.
    void DoChange() override;
    // Up to DropDownCount rows of the height of "X", plus the header.
    void SizePopup() override;
    // Rows anew; the list's cursor stays where it was and is highlighted.
    void ShowPopup() override;
    virtual void ActiveChanged() {}
    // The edit shows and the search looks at a_PropRef.
    void SetSearchRef(const TPropRef& a_PropRef);
    void WndProc(vcl::TMessage& a_Message) override;

private:
    friend class TAppObjComboEdit;
    void ShowInFont();
    void ShowAsNew();
    // CurrentAppObj cleared with its defaults, holding the text in the searched property.
    void TextAsNewObject();
    vcl::TCustomListBox& Rows() const { return m_Popup->MatrixBox(); }

    bool m_AllowNew = false;
    std::unique_ptr<TAppObj> m_CurrentAppObj;
    TPropRef m_SearchPropRef;
    std::string m_LastText;
    vcl::Variant m_LastKey;
    TAppObjComboEdit* m_Edit;
    TPopupAppObjGridBox* m_Popup;
    bool m_NewTextShown = false;
};
