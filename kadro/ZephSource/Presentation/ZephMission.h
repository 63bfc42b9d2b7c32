#pragma once
// CZephMission: one numbered briefing of the level script, a list of communicator
// messages said one after the other when the mission is shown. The sub level's
// CZephMissions owns it.

#include "WexObject.h"

#include <string>
#include <vector>

class CZephCommunicator;

// One entry: what a communicator say needs.
struct CZephMissionMessage
{
    std::string MessageName;
    std::string PortraitName;
    // 0 or more gives the message a voice.
    int VoiceNumber = -1;
};

class CZephMission : public CWexObject
{
public:
    explicit CZephMission(int a_ID) : m_ID(a_ID) {}
    CZephMission(const CZephMission&) = delete;
    CZephMission& operator=(const CZephMission&) = delete;

    void AddMessage(const std::string& a_MessageName, const std::string& a_PortraitName, int a_VoiceNumber);
    // Says every entry in the order added; an entry the communicator refuses stays
    // unsaid. A mission without entries fails "m_Messages.Count() > 0".
    void Show(CZephCommunicator& a_Communicator) const;

    int GetID() const { return m_ID; }
    bool GetCompleted() const { return m_Completed; }
    void SetCompleted(bool a_Completed) { m_Completed = a_Completed; }
    const std::vector<CZephMissionMessage>& GetMessages() const { return m_Messages; }

private:
    int m_ID;
    std::vector<CZephMissionMessage> m_Messages;
    bool m_Completed = false;
};
