/*
 * Takes objects off the stack: Pop relies on Peek's check before it deletes.
 */
#include "WexStack.h"

vcl::TObject* TObjectStack::Pop()
{
    vcl::TObject* top = Peek();
    m_Items.Delete(m_Items.Count() - 1);
    return top;
}

vcl::TObject* TObjectStack::Peek() const
{
    VCL_ASSERT(!IsEmpty(), "Stack is empty.");
    return static_cast<vcl::TObject*>(m_Items.Last());
}
