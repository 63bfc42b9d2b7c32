#pragma once
// CKdCutScene: the hero's scripted scene. Black bars fade in at the top and bottom of
// the screen, the HUD shows nothing and the hero takes no input; the level script has
// lines spoken (a text in a box with its voice) until it stops the scene, whose bars
// then fade out and give HUD and control back. Every hero owns one; the hero's frame,
// the game state's render pass and the hero's sub-level change call into it. The scene
// owns its text printer and holds the bar bitmap and the current voice counted.

#include "KdCutSceneLayout.h"

#include "WexObject.h"
#include "WexRC.h"
#include "ZephBitmap.h"
#include "ZephTextPrinter.h"

#include <memory>
#include <string>

class CZephEngine;
class CZephPlayer;
class CZephSound;
class CZephSoundDef;
class CZephSubLevel;

class CKdCutScene : public CWexObject
{
public:
    using SubLevelPointer = CWexRCPointer<CZephSubLevel>;

    // The phases of a scene.
    static constexpr int PHASE_OFF = 0;
    static constexpr int PHASE_FADING_IN = 1;
    static constexpr int PHASE_SHOWN = 2;
    static constexpr int PHASE_FADING_OUT = 3;

    // Reads section "CUT Scene" of the game settings, takes the bar bitmap ("HUDBlack.bmp")
    // and makes the text printer; both are fatal when they cannot be had.
    explicit CKdCutScene(CZephPlayer* a_Player);
    ~CKdCutScene() override;
    CKdCutScene(const CKdCutScene&) = delete;
    CKdCutScene& operator=(const CKdCutScene&) = delete;

    // Fades the bars in over the seconds (0: the settings' fade time), blanks the HUD and
    // takes control from the hero. Always true.
    bool Start(float a_Seconds);
    // Fades the bars out from full over the seconds; the line stays until then.
    void Stop(float a_Seconds);
    // The line's text from section "CUT Scene" of the language file, spoken from
    // "<name>.wav" in the voices folder; a line still playing stops first.
    void Say(const std::string& a_Name);
    // Stops the current voice and loads the definition of the file; whether it loaded.
    bool LoadSound(const std::string& a_FileName);

    void DoOnFrameCall(int a_Now, int a_Elapsed);
    // After the HUD and the communicator: bars and the line's text.
    void DoOnRender(CZephEngine& a_Engine);
    void DoOnSubLevelChange(const SubLevelPointer& a_Old, const SubLevelPointer& a_New);

    int GetPhase() const { return m_Phase; }
    int GetElapsed() const { return m_Elapsed; }
    // The fade time of the running fade, else that of the settings (ms).
    int GetDuration() const;
    // The bars' alpha (0 to 255) in the current phase, as the next render draws it.
    float GetAlpha() const;
    const std::string& GetText() const { return m_Text; }
    const SKdCutSceneLayout& GetLayout() const { return m_Layout; }
    bool HasVoice() const;

private:
    void StopVoice();
    // The HUD display mode when the hero's HUD is the game's, else -1.
    int GetHUDDisplayMode() const;
    void SetHUDDisplayMode(int a_Mode) const;

    CZephPlayer* m_Player;
    int m_Phase = PHASE_OFF;
    int m_Elapsed = 0;
    SKdCutSceneLayout m_Layout;
    int m_FadeTime = 0;
    float m_Alpha = 0.0f;
    std::string m_Text;
    CZephBitmap::BitmapPointer m_HBmpFade;
    CWexRCPointer<CZephSoundDef> m_VoiceDef;
    CWexRCPointer<CZephSound> m_Voice;
    int m_SavedDisplayMode = 1;
    std::unique_ptr<CZephTextPrinter> m_TextPrinter;
    CZephTextPrinter::CharacterList m_Characters;
};
