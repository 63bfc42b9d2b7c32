/*
 * Saves the cursor now showing before a new one is set, and puts it back on the matching pop.
 * Pushes and pops must therefore pair up and nest.
 */
#include "CursorStack.h"

#include "Finalize.h"

#include <memory>

namespace
{
TObjectStack* MODULE_CursorStack = nullptr;

void FreeCursorStack()
{
    while (!MODULE_CursorStack->IsEmpty())
    {
        delete MODULE_CursorStack->Pop();
    }
    delete MODULE_CursorStack;
    // Null again, so that a later GetCursorStack makes a new stack and registers its release anew.
    MODULE_CursorStack = nullptr;
}
} // namespace

TObjectStack* GetCursorStack()
{
    if (MODULE_CursorStack == nullptr)
    {
        MODULE_CursorStack = new TObjectStack();
        ActivateFinalizeProcedure(FreeCursorStack);
    }
    return MODULE_CursorStack;
}

void PushScreenCursor(vcl::TCursor a_Cursor)
{
    GetCursorStack()->Push(new TSavedCursor(vcl::Screen().Cursor()));
    vcl::Screen().SetCursor(a_Cursor);
}

void PopScreenCursor()
{
    const std::unique_ptr<vcl::TObject> saved(GetCursorStack()->Pop());
    vcl::Screen().SetCursor(static_cast<TSavedCursor*>(saved.get())->GetCursor());
}

void PushCursor(vcl::TCursor a_Cursor)
{
    PushScreenCursor(a_Cursor);
}

void PopCursor()
{
    PopScreenCursor();
}
