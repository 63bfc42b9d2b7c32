#pragma once
// CZephCommunicator: the panel through which the level speaks to the player. It slides
// up from the bottom of the screen, shows a speaker's portrait and a message that fades
// in, holds it while it is read and its voice plays, fades it out, shows the next one
// queued and slides down when all are shown. It keeps the catalogues of portraits and
// messages (owned, only growing), the preloaded voices, the animator that lays every
// said message out as timed cells, and the lock ids that let one message's cells run at
// a time. Each player owns one, gives it a frame call and deletes it; the GAME state
// lets it draw. Portraits and voices are loaded only before its first frame call.

#include "WexList.h"
#include "WexObject.h"
#include "WexRC.h"
#include "ZephBitmap.h"
#include "ZephCommLayout.h"
#include "ZephCommLocks.h"

#include <memory>
#include <string>

class CZephAlphaBitmapFileName;
class CZeph3DBitmapFileName;
class CZephCommAnimator;
class CZephCommMessage;
class CZephCommPortrait;
class CZephEngine;
class CZephSound;
class CZephSoundDef;
class CZephTextPrinter;

// The panel and the default portrait, in the bitmaps folder of every game.
extern CZephAlphaBitmapFileName BITMAP_COMMUNICATOR_ALPHA;
extern CZeph3DBitmapFileName BITMAP_COMMUNICATOR;
extern CZeph3DBitmapFileName BITMAP_PORTRAIT_DEFAULT;

class CZephCommunicator : public CWexObject
{
public:
    using BitmapPointer = CZephBitmap::BitmapPointer;

    // The panel states, idle at construction.
    static constexpr int STATE_INVALID = 0;
    static constexpr int STATE_START_OPENING = 1;
    static constexpr int STATE_SLIDING_UP = 2;
    static constexpr int STATE_OPENED = 3;
    static constexpr int STATE_OPEN = 4;
    static constexpr int STATE_START_CLOSING = 5;
    static constexpr int STATE_SLIDING_DOWN = 6;
    static constexpr int STATE_CLOSED = 7;
    static constexpr int STATE_IDLE = 8;

    // Reads the fade and open times and the layout, takes the panel bitmap, makes the
    // portraits "default" and "Parkeer" and preloads the voices.
    CZephCommunicator();
    ~CZephCommunicator() override;
    CZephCommunicator(const CZephCommunicator&) = delete;
    CZephCommunicator& operator=(const CZephCommunicator&) = delete;

    // The communicator of the current sub level's player; asserts the game, the sub
    // level, the player and its communicator.
    static CZephCommunicator* GetCommunicator();
    // While disabled nothing can be said.
    void SetEnabled(bool a_Enabled) { m_Enabled = a_Enabled; }
    bool GetEnabled() const { return m_Enabled; }

    // Before the first frame call only (later calls are reported and change nothing):
    // the bitmap file, a bare name of the bitmaps folder, becomes the next frame of the
    // named portrait.
    void LoadPortrait(const std::string& a_PortraitName, const std::string& a_FileName);
    // A portrait of that name (without regard to case) gets the frame; else a new one.
    void AddPortraitBitmap(const std::string& a_PortraitName, const BitmapPointer& a_Bitmap);
    // Keeps the sound's definition loaded for the voices.
    void PreloadSound(const std::string& a_SoundFileName);
    // The voice file of a numbered sound: one file for every number.
    static std::string GetSoundName(int a_Number);
    // At any time; an unknown name is reported.
    void SetPortraitAnimation(const std::string& a_PortraitName, bool a_Sequential, int a_Type,
                              float a_FrameTime);

    // Queues the named message with the portrait, with the voice "empty.wav" for a voice
    // number of 0 or more; true when the portrait is known (a message already queued is
    // not queued again). False while disabled, and when the portrait is not preloaded
    // or too many messages wait (both reported).
    bool Say(const std::string& a_MessageName, const std::string& a_PortraitName, int a_VoiceNumber);
    // Queues the game text's message with the portrait "Parkeer"; true when queued.
    bool SayText(int a_TextNumber, const std::string& a_Argument, bool a_Definite);
    // The panel opens at the next frame calls when something is queued.
    void RequestOpen();
    void RequestClose() { m_CloseRequest = true; }

    // One step of the panel, then the animator's cells.
    void Update(int a_Now, int a_Elapsed);
    // Inside a frame: the panel pieces, the message while fully open, the portrait.
    void Render(CZephEngine& a_Engine);

    // Used by the cells: only the current lock id's cells set what is shown.
    int RequestLock() { return m_Locks.RequestLock(); }
    void ReleaseLock(int a_LockID) { m_Locks.ReleaseLock(a_LockID); }
    void ClearLocks() { m_Locks.ClearLocks(); }
    int GetCurrentLockID() const { return m_Locks.GetCurrentLockID(); }
    const CZephCommLocks& GetLocks() const { return m_Locks; }
    // Both answer the key or name shown until now.
    std::string SetCurrentMessage(int a_LockID, const std::string& a_Key);
    std::string SetCurrentPortrait(int a_LockID, const std::string& a_Name);
    // The loaded sound of that file, stopping the voice before; only for the current id.
    void PlayVoice(int a_LockID, const std::string& a_SoundFileName);
    bool IsVoiceDone() const;
    void StopVoice();

    // Catalogues: Find answers -1 for none, Get asserts. Portraits are found without
    // regard to case, messages by their exact key.
    int FindPortrait(const std::string& a_Name) const;
    int GetPortraitIndex(const std::string& a_Name) const;
    int FindMessage(const std::string& a_Key) const;
    int GetMessageIndex(const std::string& a_Key) const;
    // The index of the message, made when new.
    int AddNamedMessage(const std::string& a_Name);
    int AddTextMessage(int a_TextNumber, const std::string& a_Argument, bool a_Definite);
    int GetPortraitCount() const { return m_Portraits.Count(); }
    CZephCommPortrait* GetPortrait(int a_Index) const { return m_Portraits[a_Index].get(); }
    int GetMessageCount() const { return m_Messages.Count(); }
    CZephCommMessage* GetMessage(int a_Index) const { return m_Messages[a_Index].get(); }

    int GetState() const { return m_State; }
    int GetFadeTime() const { return m_FadeTime; }
    int GetOpenTime() const { return m_OpenTime; }
    // In units of a 480-high screen: -BOTTOM down, 0 up.
    float GetOffset() const { return m_Offset; }
    bool GetVisible() const { return m_Visible; }
    bool GetOpenRequest() const { return m_OpenRequest; }
    bool GetCloseRequest() const { return m_CloseRequest; }
    bool GetInitialized() const { return m_Initialized; }
    int GetCurrentIndex() const { return m_CurrentIndex; }
    int GetCurrentPortraitIndex() const { return m_CurrentPortraitIndex; }
    const SZephCommLayout& GetLayout() const { return m_Layout; }
    CZephCommAnimator& GetAnimator() const { return *m_Animator; }
    int GetPreloadedSoundCount() const { return m_PreloadedSounds.Count(); }
    // Made with the communicator; null without fonts (DebugSkipFonts).
    const CZephTextPrinter* GetTextPrinter() const { return m_TextPrinter.get(); }

private:
    // In the load, outside a frame: the sub level being loaded takes the printer's glyph
    // sheet, and no frame of play pays for the glyphs.
    void MakeTextPrinter();
    void StepPanel(int a_Now, int a_Elapsed);
    // The panel's slide from -BOTTOM to 0 (up) or 0 to -BOTTOM; true when it is there.
    bool Slide(bool a_Up);
    // False, with a report, when no lock id is left for one more message.
    bool HasRoomForMessage(const std::string& a_Key) const;
    bool RefuseLateLoad(const char* a_What, const std::string& a_Name) const;

    int m_FadeTime;
    int m_OpenTime;
    CZephCommLocks m_Locks;
    std::unique_ptr<CZephCommAnimator> m_Animator;
    bool m_Enabled = true;
    BitmapPointer m_PanelBitmap;
    CWexList<std::unique_ptr<CZephCommPortrait>> m_Portraits;
    CWexList<std::unique_ptr<CZephCommMessage>> m_Messages;
    CWexList<CWexRCPointer<CZephSoundDef>> m_PreloadedSounds;
    int m_State = STATE_IDLE;
    CWexRCPointer<CZephSound> m_Voice;
    int m_StateTimer = 0;
    int m_CurrentIndex = 0;
    int m_CurrentPortraitIndex = 0;
    float m_Offset = 0.0f;
    bool m_OpenRequest = false;
    bool m_CloseRequest = false;
    bool m_Visible = false;
    bool m_Initialized = false;
    std::unique_ptr<CZephTextPrinter> m_TextPrinter;
    SZephCommLayout m_Layout;
};
