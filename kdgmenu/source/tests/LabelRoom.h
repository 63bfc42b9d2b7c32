#pragma once
// Labels whose text does not fit: wider or taller than the label, or a label that
// reaches past its parent's client area. Each finding names the form, the label and
// the sizes, so that a failure says what to mend.

#include "vcl/Bitmap.h"
#include "vcl/Form.h"
#include "vcl/Label.h"
#include "win32/GdiText.h"

#include <algorithm>
#include <set>
#include <string>

// Adds a line for each label of a_Control (and of its children) whose text lies outside
// its room; hidden labels count too, since a form may show them later.
inline void FindLabelsCutOff(const vcl::TWinControl& a_Control, const std::string& a_Form,
                             std::set<std::string>& a_Findings)
{
    const auto* form = dynamic_cast<const vcl::TForm*>(&a_Control);
    const RECT room =
        form != nullptr ? RECT{0, 0, form->ClientWidth(), form->ClientHeight()} : a_Control.ClientRect();
    for (int n = 0; n < a_Control.ControlCount(); ++n)
    {
        vcl::TControl* control = a_Control.Controls(n);
        if (auto* child = dynamic_cast<vcl::TWinControl*>(control))
            FindLabelsCutOff(*child, a_Form, a_Findings);
        auto* label = dynamic_cast<vcl::TCustomLabel*>(control);
        if (label == nullptr || label->Caption().empty())
            continue;
        vcl::TBitmap surface;
        surface.SetSize(1, 1);
        surface.Canvas().Font().Assign(label->Font());
        UINT flags = DT_CALCRECT | DT_EXPANDTABS | (label->ShowAccelChar() ? 0 : DT_NOPREFIX);
        flags |= label->WordWrap() ? DT_WORDBREAK : DT_SINGLELINE;
        RECT text{0, 0, label->WordWrap() ? label->Width() : 0x3FFF, 0};
        const std::string& caption = label->Caption();
        DrawTextA(surface.Canvas().Handle(), caption.c_str(), static_cast<int>(caption.size()), &text, flags);
        const int right = label->Left() + std::min<int>(text.right, label->Width());
        const int bottom = label->Top() + std::min<int>(text.bottom, label->Height());
        const std::string where = a_Form + "." + label->Name() + " \"" + caption + "\": ";
        if (text.right > label->Width() || text.bottom > label->Height())
            a_Findings.insert(where + "text " + std::to_string(text.right) + " x " +
                              std::to_string(text.bottom) + " in a label of " +
                              std::to_string(label->Width()) + " x " + std::to_string(label->Height()));
        if (right > room.right || bottom > room.bottom)
            a_Findings.insert(where + "reaches " + std::to_string(right) + ", " + std::to_string(bottom) +
                              " in a parent of " + std::to_string(room.right) + " x " +
                              std::to_string(room.bottom));
    }
}
