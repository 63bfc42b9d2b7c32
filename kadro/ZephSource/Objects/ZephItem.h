#pragma once
// CZephItem: the framework's pick-up, an actor that hovers above its floor position,
// can bob through its "bounce" motion and plays an ambient sound while it is there. The
// player takes it by touching it; a respawning item comes back after the respawn time,
// growing out of nothing with a dying wobble. The game's items fill in what a pick-up
// does and which sounds play. The sub level owns the item.

#include "ZephActor.h"
#include "ZephActorMotion.h"

#include <string>

class CZephSound;
class CZephSoundFileName;

// ".\Settings\Items.ini": the items' settings file, the game's items' as well.
std::string ZephGetItemsIniFileName();

// The values of section "General" of the items' settings file.
struct SZephItemSettings
{
    int m_RespawnTime = 20000;                // ms
    float m_ItemYOffset = 18.0f;              // hover height
    bool m_Float = false;                     // items play "bounce"
    float m_FloatPhaseSpeed = 6.28318530718f; // radians a second
};

class CZephItem : public CZephActor
{
public:
    enum
    {
        ITEM_PICKED_UP = 0,
        ITEM_PRESENT = 1,
        ITEM_WAITING = 2,
        ITEM_APPEARING = 3,
    };

    // The object and actor names for the actor; the two numbers mean nothing to the
    // framework; the two names are kept for the game's items.
    CZephItem(const std::string& a_Name, const std::string& a_ActorName, bool a_Respawns, int a_Number1,
              int a_Number2, const char* a_Text, const std::string& a_String);
    ~CZephItem() override;

    // The settings read on first use; ReadSettings reads them again.
    static const SZephItemSettings& GetItemSettings();
    static void ReadSettings();
    // Tests: the float phases start over.
    static void ResetFloatPhasesForTests();

    // Takes the item when it is there and may be taken; true when DoOnPickUp took it.
    bool TryPickUp();

    int GetState() const { return m_State; }
    int GetPickUpTime() const { return m_PickUpTime; }
    int GetAppearTime() const { return m_AppearTime; }
    float GetFloatPhase() const { return m_FloatPhase; }
    bool GetFloat() const { return m_Float; }
    const kyVec3d& GetBasePosition() const { return m_BasePosition; }
    const std::string& GetText() const { return m_Text; }
    const std::string& GetString() const { return m_String; }

    // Slot 28: the float motion instead of the actor's own motion.
    void AdvanceMotion(int a_Now, int a_Elapsed) override;

protected:
    // Slots 31 to 34. The effect of being picked up; true when taken.
    virtual bool DoOnPickUp(bool /*a_SecretFound*/) { return true; }
    // The sounds of the pick-up and of the item's presence; null for none.
    virtual const CZephSoundFileName* GetPickUpSound() { return nullptr; }
    virtual const CZephSoundFileName* GetAmbientSound() { return nullptr; }
    virtual bool CanBePickedUp() { return true; }
    bool GetCanBePickedUp() { return CanBePickedUp(); }

    // Starts over in a new sub level, then runs the state.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // Unseen until the first frame call; no bounding boxes.
    void DoOnRender() override;
    // The player of the sub level takes the item.
    void DoOnCollide(CZephGO* a_Other) override;
    // "Destroy", without regard to case, schedules the item's destruction.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    // Stops the ambient sound; a new sub level puts the item on its floor.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    // Ambient sound, base position, hover height and scale at the first frame call.
    void Start();
    void RunState(int a_Now, int a_Elapsed);
    void OnPickedUp(int a_Now);
    void Appear(int a_Elapsed);
    void StopAmbientSound();
    // The base position raised by the share of the hover height.
    kyVec3d Hover(float a_Share) const;

    bool m_Respawns;
    int m_RespawnTime;
    int m_PickUpTime = ZEPHTIME_NONE;
    int m_State = ITEM_APPEARING;
    std::string m_Text;
    std::string m_String;
    float m_FloatPhase = 0.0f;
    bool m_Float;
    kyVec3d m_BasePosition{0.0f, 0.0f, 0.0f};
    kyVec3d m_Scale;
    int m_AppearTime = 0;
    bool m_Started = false;
    CWexRCPointer<CZephSound> m_AmbientSound;
    CZephActorMotion m_FloatMotion{this};
};
