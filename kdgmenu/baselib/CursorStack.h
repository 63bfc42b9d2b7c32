#pragma once
// The process-wide stack of saved screen cursors: long operations push the cursor
// they show and pop back to what was there before.

#include "WexStack.h"

#include "vcl/Forms.h"

// A saved screen cursor on the cursor stack.
class TSavedCursor : public TWexObject
{
public:
    explicit TSavedCursor(vcl::TCursor a_Cursor) : m_Cursor(a_Cursor) {}
    vcl::TCursor GetCursor() const { return m_Cursor; }

private:
    vcl::TCursor m_Cursor;
};

// Created on first use; freed by the finalization registry.
TObjectStack* GetCursorStack();
// Saves the screen's cursor and shows a_Cursor.
void PushScreenCursor(vcl::TCursor a_Cursor);
// Shows the cursor saved last; the stack must not be empty.
void PopScreenCursor();
void PushCursor(vcl::TCursor a_Cursor);
void PopCursor();
