// One mission.
#include "ZephMission.h"

#include "WexAssert.h"
#include "ZephCommunicator.h"

void CZephMission::AddMessage(const std::string& a_MessageName, const std::string& a_PortraitName,
                              int a_VoiceNumber)
{
    // Entries are kept as they come, duplicates included.
    m_Messages.push_back(CZephMissionMessage{a_MessageName, a_PortraitName, a_VoiceNumber});
}

void CZephMission::Show(CZephCommunicator& a_Communicator) const
{
    // Calls the assert function directly to report its own condition text. Should it return, the
    // loop below simply says nothing.
    if (m_Messages.empty())
        WexGetAssertFunction()("m_Messages.Count() > 0", __FILE__, __LINE__, std::string());
    for (const CZephMissionMessage& message : m_Messages)
        a_Communicator.Say(message.MessageName, message.PortraitName, message.VoiceNumber);
}
