#pragma once
// TWexCascadingDeleteDialog: the object framework's cascading-delete dialog of this
// library; its Execute shows the cascading-delete form. The object lists make one for
// each delete that may cascade and free it afterwards.

#include "DbCascadingDelete.h"

class TWexCascadingDeleteDialog : public TCustomCascadingDeleteDialog
{
public:
    using TCustomCascadingDeleteDialog::TCustomCascadingDeleteDialog;

    // a_Connection is required (".Execute: Wrong type"); see ShowCascadingDeleteForm.
    bool Execute(TAppDatabaseConnection* a_Connection, TAppObj* a_AppObj, vcl::Variant& a_Value,
                 uint8_t& a_DeleteFlags, const TPropRef& a_ForeignKey) override;
};
