/*
 * Climbs the parent chain from the control and opens the help for the first nonzero context it
 * meets.
 */
#include "ControlHelp.h"

#include "vcl/Forms.h"
#include "vcl/WinControl.h"

bool ShowNearestHelpContext(vcl::TControl& a_Control)
{
    for (const vcl::TControl* control = &a_Control; control != nullptr; control = control->Parent())
    {
        if (control->HelpContext() != 0)
        {
            vcl::Application().HelpContext(control->HelpContext());
            return true;
        }
    }
    return false;
}
