#pragma once
// TfrmCascadingDelete: the modal question the object framework asks when an object
// that others refer to is deleted. It names the referring objects, lists them, and
// offers the actions their foreign key allows: delete them too, empty their key, or
// point it at another object of the deleted object's class, chosen in a combo. The
// form owns its controls, the list of referring objects and a scratch referring
// object; the connection and the deleted object belong to the caller.

#include "Owned.h"
#include "PropRef.h"

#include "vcl/Form.h"
#include "vcl/Label.h"
#include "vcl/RadioButton.h"
#include "vcl/Shape.h"
#include "vcl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TAppDatabaseConnection;
class TAppObj;
class TAppObjDesc;
class TAppObjSimpleQueryList;
class TAppProp;
class TWexButton;
class TWexCustomComboBox2;
class TAWGrid2;

class TfrmCascadingDelete : public vcl::TForm
{
public:
    // Caption "Verwijderen", 647 x 377, centred on the screen.
    explicit TfrmCascadingDelete(vcl::TComponent* a_Owner);
    ~TfrmCascadingDelete() noexcept(false) override;

    TWexButton* btnOk;
    TWexButton* btnCancel;
    vcl::TShape* Shape1; // the vertical divider
    vcl::TRadioButton* optCascadingDelete;
    vcl::TRadioButton* optNullify;
    vcl::TRadioButton* optChange;
    vcl::TLabel* pnlMessage;
    vcl::TLabel* lblMessage2;
    vcl::TLabel* lblCascadingDelete;
    vcl::TLabel* lblNullify;
    vcl::TLabel* lblChange;
    vcl::TLabel* lblcboChange;
    // The objects of the deleted object's class but itself, by describing text.
    TWexCustomComboBox2* cboChange;
    // The referring objects, editable in place.
    TAWGrid2* grdFKAppObj;

    // Lists the objects that refer to a_AppObj through a_ForeignKey (a PropRef of the
    // referring class) and sets up the choice among a_DeleteFlags.
    void InitDialog(TAppDatabaseConnection* a_Connection, TAppObj* a_AppObj, uint8_t a_DeleteFlags,
                    const TPropRef& a_ForeignKey);
    // The allowed actions until OK, then exactly the chosen one.
    uint8_t DeleteFlags() const { return m_DeleteFlags; }
    // Unassigned, or for a change the new key (Null for none).
    const vcl::Variant& NewValue() const { return m_NewValue; }

    std::string GetPnlMessage();
    std::string GetDeleteText();
    // OK only when ValidateChoice agrees; otherwise the form stays open.
    void btnOkClick(vcl::TObject* a_Sender);
    // A change needs a chosen object (else a warning and the combo takes the focus); the
    // action set becomes the chosen action.
    bool ValidateChoice();
    void FormDestroy(vcl::TObject* a_Sender);

private:
    void CopyDataToControls();
    void InitChangeCombo();
    // The scratch object's foreign key.
    TAppProp* ForeignKeyProp() const;
    const TAppObjDesc* ReferringDesc() const;

    TAppDatabaseConnection* m_Connection = nullptr;
    uint8_t m_DeleteFlags = 0;
    TOwned<TAppObjSimpleQueryList> m_AppObjList;
    TPropRef m_ForeignKey;
    std::unique_ptr<TAppObj> m_ScratchAppObj;
    vcl::Variant m_NewValue;
    TAppObj* m_DeletedAppObj = nullptr;
    // The primary keys of cboChange's rows, in row order.
    std::vector<vcl::Variant> m_ChangeKeys;
};

// Asks about the objects that refer to a_AppObj. The action set must be non-empty and
// free of pfkfNoConfirm (" Parameter has an illegal value"). True after OK; in every
// case a_DeleteFlags and a_Value take the form's action set and new value.
bool ShowCascadingDeleteForm(TAppDatabaseConnection* a_Connection, TAppObj* a_AppObj, vcl::Variant& a_Value,
                             uint8_t& a_DeleteFlags, const TPropRef& a_ForeignKey);
