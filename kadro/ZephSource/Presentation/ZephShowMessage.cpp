// Game texts shown through the communicator.
#include "ZephCommunicator.h"
#include "ZephText.h"

// The communicator is asked to open even when SayText returns false; the result tells just about
// the text.
bool ZephShowMessage(int a_Number, const std::string& a_Argument, bool a_Definite)
{
    CZephCommunicator* communicator = CZephCommunicator::GetCommunicator();
    const bool said = communicator->SayText(a_Number, a_Argument, a_Definite);
    communicator->RequestOpen();
    return said;
}
