#pragma once
// TCustomAppObjListCombo2: the newer combo model choosing one object of a concatenated
// object list, shown in a drop-down application-object grid. The value is a
// TAppObjComboItem holding a copy of the chosen object and its row. The combo does not
// own the list; it owns its items and its popup grid.

#include "AppObjGrid2.h"
#include "WexComboBase.h"

#include "vcl/Variant.h"

#include <memory>
#include <string>

class TAppObjConcatList;
class TCustomAppObjListCombo2;

class TAppObjComboItem : public TWexComboItem
{
public:
    explicit TAppObjComboItem(TWexComboBase* a_Combo);
    ~TAppObjComboItem() noexcept(false) override;

    // Made on first need by the combo; null before.
    TAppObj* AppObj() const { return m_AppObj.get(); }
    // Makes AppObj when it is missing.
    TAppObj& EnsureAppObj();
    // A copy of a_AppObj, not null; none clears and nulls; then Changed.
    void SetAppObj(const TAppObj* a_AppObj);
    int Row = -1;

    void Assign(const TWexComboItem& a_Item) override;
    bool IsEqual(const TWexComboItem& a_Item) const override;

private:
    TCustomAppObjListCombo2& ListCombo() const;

    std::unique_ptr<TAppObj> m_AppObj;
};

// The drop-down grid: a parentless stay-on-top grid that leaves the keyboard focus in
// its combo.
class TPopupAppObjGrid : public TAppObjGrid2
{
public:
    explicit TPopupAppObjGrid(TCustomAppObjListCombo2* a_Combo);

    TCustomAppObjListCombo2* Combo() const { return m_Combo; }
    bool Focused() const override;
    void SetFocus() override {}

protected:
    void CreateParams(TCreateParams& a_Params) override;
    // Ctrl+Page Up and Down become Home and End; the first Down of an empty combo takes
    // the highlighted row.
    void KeyDown(WORD& a_Key, vcl::TShiftState a_Shift) override;
    void MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    void WndProc(vcl::TMessage& a_Message) override;

private:
    TCustomAppObjListCombo2* m_Combo;
};

class TCustomAppObjListCombo2 : public TWexComboBase
{
public:
    explicit TCustomAppObjListCombo2(vcl::TComponent* a_Owner);
    ~TCustomAppObjListCombo2() noexcept(false) override;

    TAppObjConcatList* AppObjList() const { return m_AppObjList; }
    // With a list the first display field is shown.
    void SetAppObjList(TAppObjConcatList* a_List);
    const TPropRef& DisplayPropRef() const { return m_DisplayPropRef; }
    TPopupAppObjGrid& PopupGrid() { return static_cast<TPopupAppObjGrid&>(Popup()); }
    TAppObjComboItem& ValueItem() { return static_cast<TAppObjComboItem&>(Item()); }
    TAppObj* GetCurrentAppObj() { return ValueItem().AppObj(); }
    // The value becomes a copy of a_AppObj (none: null), positioned in the list.
    void SetItemAppObj(const TAppObj* a_AppObj);
    // A typed value that names no stored object.
    bool IsNewItem();
    // The list re-reads its current object and the text is searched again.
    virtual void RefreshValue();
    // A new object of the list's description.
    virtual std::unique_ptr<TAppObj> CreateAppObj();
    // Positions the value on the object of that key, or clears it.
    virtual void SetKeyValue(const vcl::Variant& a_Key);

    std::unique_ptr<TWexComboItem> NewItem() override;
    // The popup's highlighted row becomes the value and the text.
    void TakeHighlightedRow()
    {
        PopupChanged();
        ItemToText();
    }

protected:
    // Searches each display field; the matching one becomes the shown one.
    bool FindText(const std::string& a_Text);
    void SetDisplayPropRef(const TPropRef& a_PropRef) { m_DisplayPropRef = a_PropRef; }
    bool HasOpenList() const;
    // The value item takes the list's current object and the grid's row.
    void TakeListObject(TAppObjComboItem& a_Item);

    void DoActivatePopup() override;
    bool CloseUpOnEnter() override { return true; }
    void InitPopup() override;
    vcl::TWinControl* NewPopup() override;
    bool DoIncSearch(const std::string& a_Text, TWexComboItem& a_Item) override;
    void GetPopupItem(TWexComboItem& a_Item) override;
    void TextToItem(const std::string& a_Text, TWexComboItem& a_Item) override;
    void PositionPopup() override;
    void ItemToText() override;
    // Leaving the combo keeps the popup grid's column settings.
    void WndProc(vcl::TMessage& a_Message) override;

private:
    void PopupRowChanged(vcl::TObject*) { PopupChanged(); }
    // The item's object with its defaults, the text in the only display field.
    void NewObjectFromText(const std::string& a_Text, TAppObjComboItem& a_Item);

    TPropRef m_DisplayPropRef;
    TAppObjConcatList* m_AppObjList = nullptr;
};

class TAppObjListCombo2 : public TCustomAppObjListCombo2
{
public:
    using TCustomAppObjListCombo2::TCustomAppObjListCombo2;
};
