// The communicator: construction, loading, catalogues and saying.
#include "ZephCommunicator.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexFloatSetting.h"
#include "WexFormat.h"
#include "ZephApplication.h"
#include "ZephBitmapMgr.h"
#include "ZephCommAnimator.h"
#include "ZephCommMessage.h"
#include "ZephCommPortrait.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephGame.h"
#include "ZephPlayer.h"
#include "ZephSoundSystem.h"
#include "ZephSubLevel.h"
#include "ZephText.h"
#include "ZephTextPrinter.h"

CZephAlphaBitmapFileName BITMAP_COMMUNICATOR_ALPHA(ZEPH_BITMAPS_FOLDER, "communic_a.bmp");
CZeph3DBitmapFileName BITMAP_COMMUNICATOR(ZEPH_BITMAPS_FOLDER, "communic.bmp", &BITMAP_COMMUNICATOR_ALPHA,
                                          false, 0, true);
CZeph3DBitmapFileName BITMAP_PORTRAIT_DEFAULT(ZEPH_BITMAPS_FOLDER, "PortraitDef.bmp", nullptr, false, 0,
                                              true);

namespace
{
// The portrait of the game-text messages, and how many frames it has.
constexpr const char* MODULE_TextPortrait = "Parkeer";
// The constructor calls LoadPortrait this many times with the default portrait's file: the first
// call makes the portrait, the other three append frames with the same picture.
constexpr int MODULE_TextPortraitFrames = 4;
// Every voice of the communicator is this sound; 23 of them are preloaded.
constexpr const char* MODULE_VoiceFileName = "empty.wav";
constexpr int MODULE_PreloadedVoices = 23;
// The characters beyond 32 to 126 that messages may hold (Windows-1252).
constexpr unsigned char MODULE_ExtraCharacters[] = {248, 223, 233, 246, 228, 252, 196};

// FadeTime and OpenTime: seconds in the default settings file, as milliseconds.
int ReadMilliseconds(const char* a_Key)
{
    // The cast cuts off any part of a millisecond: 0.2 seconds gives 200, 0.0125 gives 12.
    return static_cast<int>(CWexFloatSetting(a_Key, "Communicator", 0.2f, 0.0f, 10.0f).GetFloat() * 1000.0f);
}

CZephBitmapMgr* BitmapMgr()
{
    return CZephEngine::Instance()->GetBitmapMgr();
}
} // namespace

// Members are initialised in the order of their declaration in the class, so m_FadeTime must stay
// declared before m_Animator, which takes it. The animator also receives this object while the
// catalogues, declared later, do not exist yet; its constructor must not reach for them.
CZephCommunicator::CZephCommunicator()
    : m_FadeTime(ReadMilliseconds("FadeTime")), m_OpenTime(ReadMilliseconds("OpenTime")),
      m_Animator(std::make_unique<CZephCommAnimator>(this, m_FadeTime))
{
    m_PanelBitmap = BitmapMgr()->GetOrAddBitmapFromFileName(BITMAP_COMMUNICATOR);
    m_PanelBitmap->SetAlphaBitmapByName(BITMAP_COMMUNICATOR_ALPHA);
    ZephAddCommBitmapToSubLevel(m_PanelBitmap);
    // The first portrait added gets index 0, which is where m_CurrentPortraitIndex starts. This
    // keeps the range assertions of StepPanel, Render and SetCurrentPortrait true before any cell
    // has chosen a portrait.
    AddPortraitBitmap("default", BitmapMgr()->GetOrAddBitmapFromFileName(BITMAP_PORTRAIT_DEFAULT));
    m_Layout = ZephReadCommLayout();
    // These loads are accepted because m_Initialized stays false until the first Update.
    for (int frame = 0; frame < MODULE_TextPortraitFrames; ++frame)
        LoadPortrait(MODULE_TextPortrait, BITMAP_PORTRAIT_DEFAULT.GetName());
    for (int voice = 0; voice < MODULE_PreloadedVoices; ++voice)
        PreloadSound(MODULE_VoiceFileName);
    // Has to follow the reading of m_Layout, which supplies the font's name, size and spacing.
    MakeTextPrinter();
}

// Members are destroyed in reverse order of declaration, so without the explicit reset the
// portraits and messages would go before the animator, whose portrait cells hold plain pointers
// into the catalogue.
CZephCommunicator::~CZephCommunicator()
{
    // The cells release their locks as they go, before the locks go.
    m_Animator.reset();
}

CZephCommunicator* CZephCommunicator::GetCommunicator()
{
    const CZephGame::SubLevelPointer& subLevel =
        CZephApplication::Instance()->GetGame()->GetCurrentSubLevel();
    WEXASSERT_MSG(subLevel.IsNotNull(), "CZephCommunicator::GetCommunicator : No sublevel found.");
    // The cast gives null both for a missing player and for one that is not a CZephPlayer, so the
    // next assertion covers both cases.
    auto* player = dynamic_cast<CZephPlayer*>(subLevel->GetPlayer());
    WEXASSERT_MSG(player != NULL, "CZephCommunicator::GetCommunicator : No player found.");
    CZephCommunicator* communicator = player->GetCommunicator();
    WEXASSERT_MSG(communicator != NULL, "CZephCommunicator::GetCommunicator : No communicator found.");
    return communicator;
}

void CZephCommunicator::LoadPortrait(const std::string& a_PortraitName, const std::string& a_FileName)
{
    // Tested here as well as in AddPortraitBitmap, so that a late call is turned away before it
    // loads a bitmap.
    if (RefuseLateLoad("portrait", a_PortraitName))
        return;
    const BitmapPointer bitmap = ZephLoadPortraitBitmap(a_FileName);
    if (bitmap.IsNotNull())
        AddPortraitBitmap(a_PortraitName, bitmap);
}

void CZephCommunicator::AddPortraitBitmap(const std::string& a_PortraitName, const BitmapPointer& a_Bitmap)
{
    if (RefuseLateLoad("portrait", a_PortraitName))
        return;
    // The search ignores case, so "Default" adds a frame to "default" and does not make a second
    // portrait. The name keeps the spelling of the first call.
    const int index = FindPortrait(a_PortraitName);
    if (index != -1)
    {
        m_Portraits[index]->AddBitmap(a_Bitmap);
        return;
    }
    auto portrait = std::make_unique<CZephCommPortrait>(a_PortraitName, a_Bitmap);
    WEXASSERT(portrait != 0);
    m_Portraits.Add(std::move(portrait));
}

std::string CZephCommunicator::GetSoundName(int /*a_Number*/)
{
    return MODULE_VoiceFileName;
}

// Repeated names are not merged: with sound available, the constructor's 23 calls for one file add
// 23 entries to the list.
void CZephCommunicator::PreloadSound(const std::string& a_SoundFileName)
{
    if (RefuseLateLoad("sound", a_SoundFileName))
        return;
    CZephSoundSystem* sounds = CZephEngine::Instance()->GetSoundSystem();
    if (!CZephSoundSystem::IsSoundAllowed() || !sounds->IsInitialized())
    {
        CZephApplication::ReportError("CZephCommunicator: Soundsystem not available");
        return;
    }
    const CWexRCPointer<CZephSoundDef> soundDef =
        sounds->GetSoundDefMgr().GetOrCreateSoundDef(a_SoundFileName);
    if (soundDef.IsNull())
        CZephApplication::ReportError(
            WexFormat("CZephCommunicator: Cannot preload sound '%s'", a_SoundFileName.c_str()));
    m_PreloadedSounds.Add(soundDef);
}

void CZephCommunicator::SetPortraitAnimation(const std::string& a_PortraitName, bool a_Sequential, int a_Type,
                                             float a_FrameTime)
{
    const int index = FindPortrait(a_PortraitName);
    if (index == -1)
    {
        CZephApplication::ReportError(WexFormat("Unknown portrait '%s'!", a_PortraitName.c_str()));
        return;
    }
    WEXASSERT(index < m_Portraits.Count());
    m_Portraits[index]->SetAnimation(a_Sequential, a_Type, a_FrameTime);
}

// The message enters the catalogue before the portrait and the lock ids are checked, so a refused
// call can still leave it there; a later call with the same name finds and uses that entry. The
// result of the animator's AddMessage is not passed on, unlike in SayText.
bool CZephCommunicator::Say(const std::string& a_MessageName, const std::string& a_PortraitName,
                            int a_VoiceNumber)
{
    if (!m_Enabled)
        return false;
    const int message = AddNamedMessage(a_MessageName);
    const int portrait = FindPortrait(a_PortraitName);
    if (portrait == -1)
    {
        CZephApplication::ReportError(
            WexFormat("CZephCommunicator: Portrait %s not preloaded!", a_PortraitName.c_str()));
        return false;
    }
    if (!HasRoomForMessage(a_MessageName))
        return false;
    // Only the sign of the number counts: 0 and 7 choose the same file.
    const std::string voice = a_VoiceNumber >= 0 ? MODULE_VoiceFileName : "";
    // Plain pointers go to the animator. They stay valid while the lists grow, because a list that
    // moves its entries moves the unique_ptr and not the object behind it, and nothing is taken
    // out of the catalogues.
    m_Animator->AddMessage(m_Messages[message].get(), m_Portraits[portrait].get(), voice);
    return true;
}

// Works like Say with a fixed portrait and voice, but returns the animator's own answer, so a true
// here means that AddMessage accepted the message.
bool CZephCommunicator::SayText(int a_TextNumber, const std::string& a_Argument, bool a_Definite)
{
    if (!m_Enabled)
        return false;
    const int message = AddTextMessage(a_TextNumber, a_Argument, a_Definite);
    const int portrait = FindPortrait(MODULE_TextPortrait);
    if (portrait == -1)
    {
        CZephApplication::ReportError(
            WexFormat("CZephCommunicator: Portrait %s not preloaded!", MODULE_TextPortrait));
        return false;
    }
    if (!HasRoomForMessage(m_Messages[message]->GetKey()))
        return false;
    return m_Animator->AddMessage(m_Messages[message].get(), m_Portraits[portrait].get(),
                                  MODULE_VoiceFileName);
}

// Ignored while the catalogue is empty. As this is the only place that sets the request, the panel
// cannot reach STATE_OPEN without at least one message, and the starting m_CurrentIndex of 0 is
// then a valid index for Render.
void CZephCommunicator::RequestOpen()
{
    if (m_Messages.Count() > 0)
        m_OpenRequest = true;
}

int CZephCommunicator::FindPortrait(const std::string& a_Name) const
{
    for (int i = 0; i < m_Portraits.Count(); ++i)
        if (WexCompareNoCase(m_Portraits[i]->GetName(), a_Name) == CR_EQUAL)
            return i;
    return -1;
}

int CZephCommunicator::GetPortraitIndex(const std::string& a_Name) const
{
    const int index = FindPortrait(a_Name);
    WEXASSERT_MSG(index != -1, WexFormat("No such portrait '%s'!", a_Name.c_str()));
    return index;
}

int CZephCommunicator::FindMessage(const std::string& a_Key) const
{
    for (int i = 0; i < m_Messages.Count(); ++i)
        if (m_Messages[i]->GetKey() == a_Key)
            return i;
    return -1;
}

int CZephCommunicator::GetMessageIndex(const std::string& a_Key) const
{
    const int index = FindMessage(a_Key);
    WEXASSERT_MSG(index != -1, WexFormat("No such message '%s'!", a_Key.c_str()));
    return index;
}

// The closing lookup serves old and new messages alike. It asserts if the new message's GetKey()
// does not return exactly the name it was made with.
int CZephCommunicator::AddNamedMessage(const std::string& a_Name)
{
    if (FindMessage(a_Name) == -1)
    {
        auto message = std::make_unique<CZephCommMessage>(a_Name, 0);
        WEXASSERT(message != 0);
        m_Messages.Add(std::move(message));
    }
    return GetMessageIndex(a_Name);
}

int CZephCommunicator::AddTextMessage(int a_TextNumber, const std::string& a_Argument, bool a_Definite)
{
    // This key must equal what the new message's GetKey() returns. If the two differed, the search
    // would miss the message and GetMessageIndex below would assert.
    const std::string key = ZephMakeTextMessageKey(a_TextNumber, a_Argument, a_Definite);
    if (FindMessage(key) == -1)
    {
        auto message = std::make_unique<CZephCommMessage>(a_TextNumber, a_Argument, a_Definite,
                                                          ZephGetTextSayLimit(a_TextNumber));
        WEXASSERT(message != 0);
        m_Messages.Add(std::move(message));
    }
    return GetMessageIndex(key);
}

void CZephCommunicator::MakeTextPrinter()
{
    // Leaves m_TextPrinter null; Render tests for that and draws the panel without text.
    if (GET_GLOBAL_SETTING_DebugSkipFonts().GetInt() != 0)
        return;
    // The factor is 1/640, so the layout's font size holds for a 640-wide screen and grows with
    // the width: size 12 becomes 24 at a width of 1280.
    const float size =
        static_cast<float>(CZephEngine::Instance()->GetWidth()) * m_Layout.FontSize * 0.0015625f;
    m_TextPrinter = std::make_unique<CZephTextPrinter>(m_Layout.FontName, size, m_Layout.FontXSpace,
                                                       m_Layout.FontYSpace, m_Layout.FontAntialiased);
    WEXASSERT(m_TextPrinter != 0);
    m_TextPrinter->AddCharacters(32, 126);
    // First and last character are the same, so each call adds just one character and none of
    // those between the listed codes.
    for (const unsigned char extra : MODULE_ExtraCharacters)
        m_TextPrinter->AddCharacters(static_cast<char>(extra), static_cast<char>(extra));
}

// Only asks whether a lock id is free and takes none, so the answer holds just until the next
// RequestLock.
bool CZephCommunicator::HasRoomForMessage(const std::string& a_Key) const
{
    if (m_Locks.CanRequestLock())
        return true;
    CZephApplication::ReportError(
        WexFormat("CZephCommunicator: Too many messages waiting; '%s' is not said", a_Key.c_str()));
    return false;
}

// True means that the caller must give up. The first Update sets m_Initialized and nothing sets it
// back, so loading stays closed for the life of the communicator.
bool CZephCommunicator::RefuseLateLoad(const char* a_What, const std::string& a_Name) const
{
    if (!m_Initialized)
        return false;
    CZephApplication::ReportError(
        WexFormat("Trying to load %s '%s' after initialization.", a_What, a_Name.c_str()));
    return true;
}
