#pragma once
// A menu cursor for the menu state's tests: a stack of open menus counted, not kept.
// It records the messages it is handed and the draws it is asked for; Escape closes the
// top menu, as the real cursor's back does.

#include "ZephMenuCursorInterface.h"

#include <vector>

class CZephTestMenuCursor : public CZephMenuCursorInterface
{
public:
    struct SDraw
    {
        float m_X;
        float m_Y;
        const CZephFont* m_Font;
    };

    explicit CZephTestMenuCursor(int a_OpenMenus) : m_OpenMenus(a_OpenMenus) {}

    // Key-down of Escape closes the top menu; every message is recorded.
    bool HandleMessage(const MSG& a_Message) override;
    bool IsStackEmpty() const override { return m_OpenMenus == 0; }
    void Render(float a_X, float a_Y, const CWexRCPointer<CZephFont>& a_Font) override;

    int m_OpenMenus;
    std::vector<MSG> m_Messages;
    std::vector<SDraw> m_Draws;
};
