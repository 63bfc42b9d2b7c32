#include "vcl/CustomControl.h"

namespace vcl
{
TCustomControl::TCustomControl(TComponent* a_Owner)
    : TWinControl(a_Owner), m_Canvas(std::make_unique<TCanvas>(nullptr))
{
}

TCustomControl::~TCustomControl() noexcept(false) = default;

void TCustomControl::WndProc(TMessage& a_Message)
{
    if (a_Message.Msg != WM_PAINT || !HandleAllocated())
    {
        TWinControl::WndProc(a_Message);
        return;
    }
    PAINTSTRUCT paint{};
    m_Canvas->SetHandle(BeginPaint(Handle(), &paint));
    Paint();
    m_Canvas->SetHandle(nullptr);
    EndPaint(Handle(), &paint);
    a_Message.Result = 0;
}
} // namespace vcl
