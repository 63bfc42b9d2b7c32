/*
 * Offers keys and dialog-code queries to the control's parent and reports whether it took them.
 */
#include "InlineAWC.h"

#include "AWCInterface.h"

bool TInlineAWC::HandleMessage(vcl::TWinControl& a_Control, bool a_DroppedDown,
                               vcl::TMessage& a_Message) const
{
    if (a_Message.Msg != WM_KEYDOWN && a_Message.Msg != WM_CHAR)
    {
        return false;
    }
    // Looked up for each message, so a change of parent takes effect at once. A parent that is no
    // host yields null and the control keeps the key.
    IInlineAWCHost* host = InlineAWCHostOf(a_Control.Parent());
    bool handled = false;
    if (host == nullptr)
    {
        return handled;
    }
    if (a_Message.Msg == WM_KEYDOWN)
    {
        host->KeyDown(a_Message, a_DroppedDown, handled);
    }
    else
    {
        host->KeyPress(a_Message, a_DroppedDown, handled);
    }
    return handled;
}

bool TInlineAWC::HandleGetDlgCode(vcl::TWinControl& a_Control, bool a_DroppedDown,
                                  vcl::TMessage& a_Message) const
{
    IInlineAWCHost* host = InlineAWCHostOf(a_Control.Parent());
    // Stays false unless the host sets it, leaving the query to the control.
    bool handled = false;
    if (host != nullptr)
    {
        host->GetDlgCode(a_Message, a_DroppedDown, handled);
    }
    return handled;
}
