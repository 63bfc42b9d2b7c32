#pragma once
// TInlineAWC: the key router of a data-aware control that may serve as a grid's
// in-place editor: key-down and character messages, and the dialog-code query, go
// first to the parent when it is an IInlineAWCHost. It keeps no state.

#include "WexObj.h"

#include "vcl/WinControl.h"

class TInlineAWC : public TWexObject
{
public:
    // True when the parent host took the key.
    bool HandleMessage(vcl::TWinControl& a_Control, bool a_DroppedDown, vcl::TMessage& a_Message) const;
    // True when the parent host answered the dialog-code query.
    bool HandleGetDlgCode(vcl::TWinControl& a_Control, bool a_DroppedDown, vcl::TMessage& a_Message) const;
};
