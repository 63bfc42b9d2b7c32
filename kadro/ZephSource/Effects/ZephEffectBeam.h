#pragma once
// CZephEffectBeam: a band of light between two points of the world, drawn every frame as
// a quad that faces the camera. When the player's box crosses it, it plays a sound, hurts
// the player and, at once or after a delay, blows up its trip bomb or fires its script
// event "CommandOnEnter". Type 0 takes its values from the entity, 1 is a trip bomb's red
// wire, 2 a detector's cyan wire, 3 a green laser that kills. Made from
// "EffectBeamEntity" entities; the record belongs to the level's entity set. The beam's
// trip bomb or detector is an actor of the sub level, which owns it.

#include "ZephEntityList.h"
#include "ZephGO.h"
#include "ZephSound.h"
#include "ZephSoundDef.h"

#include "Engine/kyRGBA.h"
#include "World/kyUser.h"

#include <array>
#include <cstdint>

class CZephActor;
class CZephBitmap;

// The field record of an "EffectBeamEntity" entity.
struct SZephEffectBeamEntity
{
    const char* m_Name;
    const char* m_Group;
    const char* m_FirstSound;  // type 0; null: none
    const char* m_SecondSound; // type 0; null: none
    kyVec3d m_Start;
    const kyVec3d* m_End; // null: the beam searches it
    int32_t m_OnceOnly;
    float m_TriggerDelay; // seconds, type 0
    int32_t m_StickToWall;
    int32_t m_Enabled;
    const char* m_Command; // types 0 and 2
    kyRGBA m_Color;        // type 0; the alpha is not read
    int32_t m_ColorAlpha;  // type 0
    float m_Width;         // type 0
    int32_t m_Type;
    float m_DamagePerSecond; // type 0
};

// "EffectBeamEntity"
extern const CEntityName ENTITY_EFFECT_BEAM;

class CZephEffectBeam : public CZephGO
{
public:
    using SoundPointer = CWexRCPointer<CZephSound>;

    // The factory function: named after the entity, else numbered "EffectBeam".
    static CZephGO* CreateFromEntity(SZephEffectBeamEntity* a_Entity);
    // Bad entity values (a trigger delay also beyond ZEPH_MAX_SECONDS) are reported and
    // replaced, in the record too.
    CZephEffectBeam(const std::string& a_Name, SZephEffectBeamEntity* a_Entity);
    ~CZephEffectBeam() override;

    // The start point.
    kyVec3d GetPosition() override { return m_Start; }
    void SetPosition(const kyVec3d& a_Position) override { m_Start = a_Position; }

    int GetType() const { return m_Type; }
    const kyRGBA& GetColor() const { return m_Color; }
    float GetWidth() const { return m_Width; }
    float GetDamagePerSecond() const { return m_DamagePerSecond; }
    int GetTriggerDelay() const { return m_TriggerDelay; }
    const kyVec3d& GetEnd() const { return m_End; }
    const kyVec3d& GetDirection() const { return m_Direction; }
    const std::string& GetFirstSound() const { return m_FirstSound; }
    const std::string& GetActorName() const { return m_ActorName; }
    bool GetWaiting() const { return m_Waiting; }
    // The sound of the last crossing, while kept.
    const SoundPointer& GetTriggerSound() const { return m_TriggerSound; }
    // The texture coordinates of the quad's four corners.
    const std::array<kyLVertex, 4>& GetVertices() const { return m_Vertices; }
    // Advances the texture phase by a_Elapsed ms and wobbles the texture coordinates.
    void AnimateTexture(int a_Elapsed);

protected:
    // Watches the player, or waits out the trigger delay.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // The quad for the next frame, enabled or not.
    void DoOnRender() override;
    // "enable" and "disable"; others go to the base.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    // Leaving drops bitmap and sounds; joining places the beam and makes its actor.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    void CheckEntityValues(SZephEffectBeamEntity& a_Entity);
    void PreloadSounds();
    void PlaceBeam(const OwnerPointer& a_SubLevel);
    void StickToNearestWall(const OwnerPointer& a_SubLevel);
    void FindEndpoint(const OwnerPointer& a_SubLevel);
    void CreateBeamActor(const OwnerPointer& a_SubLevel);
    void OnBeamBroken(int a_Elapsed, const kyVec3d& a_Point);
    void Trigger();
    void PlayTriggerSound();
    void StartIdleSound();
    void StopSounds();

    const SZephEffectBeamEntity* m_Entity;
    kyVec3d m_Start{};
    kyVec3d m_End{};
    kyVec3d m_SoundPosition{};
    kyVec3d m_Direction{0.0f, 1.0f, 0.0f};
    float m_Width = 1.0f;
    kyRGBA m_Color{};
    bool m_StickToWall = false;
    bool m_FindEndPoint = false;
    float m_DamagePerSecond = 0.0f;
    int m_Type = 0;
    std::string m_Command;
    bool m_OnceOnly = false;
    bool m_Broken = false;
    int m_Waited = 0;
    int m_TriggerDelay = 0;
    bool m_Waiting = false;
    std::string m_ActorName;
    CWexRCPointer<CZephBitmap> m_Bitmap;
    std::array<kyLVertex, 4> m_Vertices{};
    bool m_SlowWobble = false;
    bool m_FastWobble = false;
    int m_TexturePhase = 0;
    std::string m_FirstSound;
    std::string m_SecondSound;
    bool m_FirstFrame = true;
    SoundPointer m_IdleSoundHandle;
    SoundPointer m_TriggerSound;
    CWexRCPointer<CZephSoundDef> m_FirstSoundDef;
    CWexRCPointer<CZephSoundDef> m_SecondSoundDef;
};

// The destroy callback of a beam's trip bomb: removes the beam of the actor's owner name.
void ZephBeamActorDestroyed(CZephActor* a_Actor);
