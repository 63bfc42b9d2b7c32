/*
 * Puts ShowCascadingDeleteForm behind the framework's dialog call: Execute insists on a
 * connection, then passes every argument on and returns the form's answer unchanged.
 */
#include "WexCascadingDeleteDialog.h"

#include "frmCascadingDelete.h"

#include "vcl/SysUtils.h"

bool TWexCascadingDeleteDialog::Execute(TAppDatabaseConnection* a_Connection, TAppObj* a_AppObj,
                                        vcl::Variant& a_Value, uint8_t& a_DeleteFlags,
                                        const TPropRef& a_ForeignKey)
{
    VCL_ASSERT(a_Connection != nullptr, ClassName() + ".Execute: " + "Wrong type");
    return ShowCascadingDeleteForm(a_Connection, a_AppObj, a_Value, a_DeleteFlags, a_ForeignKey);
}
