#include "KdBossVoices.h"

#include "KdEnemy.h"
#include "KDGame.h"

#include "crt/Rand.h"

CKdBossVoices::CKdBossVoices(std::initializer_list<SEvent> a_Events)
{
    CZephResourceFolderName& voices = CKDGame::GetVoicesFolderObject();
    for (const SEvent& event : a_Events)
    {
        SFiles& files = m_Events.emplace_back();
        files.m_Event = event.m_Event;
        for (const char* name : {event.m_First, event.m_Second})
            if (name != nullptr)
                files.m_Files.push_back(std::make_unique<CZephSoundFileName>(voices, name));
    }
}

const CKdBossVoices::SFiles* CKdBossVoices::Find(int a_Event) const
{
    for (const SFiles& files : m_Events)
        if (files.m_Event == a_Event && !files.m_Files.empty())
            return &files;
    return nullptr;
}

void CKdBossVoices::Play(CKdEnemy& a_Enemy, int a_Event) const
{
    const SFiles* files = Find(a_Event);
    if (files == nullptr)
        return;
    const size_t choice = files->m_Files.size() > 1 && crt::rand() % 2 != 0 ? 1 : 0;
    a_Enemy.PlaySoundFile(*files->m_Files[choice], false, 1.0f);
}
