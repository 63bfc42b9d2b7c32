#include "ZephShowMessage.h"

#include "ZephApplication.h"
#include "ZephGame.h"
#include "ZephText.h"

bool ZephShowMessage(int a_Number, const std::string& a_Text, int /*a_Value1*/, int /*a_Value2*/)
{
    CZephGame* game = CZephApplication::Instance()->GetGame();
    return game != nullptr && game->DisplayMessage(ZephGetText(a_Number, a_Text, false), false);
}
