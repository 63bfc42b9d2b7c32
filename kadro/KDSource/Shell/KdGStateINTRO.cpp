/*
 * Runs the application's message pump once per frame and draws nothing.
 */
#include "KdGStateINTRO.h"

#include "ZephApplication.h"

void CKdGStateINTRO::DoHandle(bool /*a_FirstTime*/)
{
    CZephApplication::Instance()->ProcessMessages(false, m_Text);
}
