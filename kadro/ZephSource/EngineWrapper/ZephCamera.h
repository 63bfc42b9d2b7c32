#pragma once
// A named, counted camera over an engine camera. It keeps the position, three rotation
// angles and the transform built from them, and three settings of section
// "Camera-<name>" in the default settings file: the field of view, the share of the
// screen it renders into and its depth scale.

#include "WexFloatSetting.h"
#include "WexRC.h"
#include "WexSetting.h"

#include "Bitmap/kyBitmapTypes.h"
#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"

#include <string>

struct kyCamera;

class CZephCamera : public CWexRC
{
public:
    static constexpr float FIELD_OF_VIEW = 1.36f;
    static constexpr float SOFTWARE_ZSCALE = 2.3f;
    static constexpr float HARDWARE_ZSCALE = 0.092f;

    explicit CZephCamera(const std::string& a_Name);
    // Frees the engine camera.
    ~CZephCamera() override;
    CZephCamera(const CZephCamera&) = delete;
    CZephCamera& operator=(const CZephCamera&) = delete;

    // Creates the engine camera for a screen of that size; false after an error report
    // when the engine refuses.
    bool Create(int a_Width, int a_Height, bool a_Software);
    void Free();
    bool IsInitialized() const { return m_Initialized; }
    kyCamera* GetCamera() const;
    const std::string& GetName() const { return m_Name; }

    // The engine camera follows at the next UpdateXForm.
    virtual void SetPosition(const kyVec3d& a_Position);
    virtual void SetPosition(float a_X, float a_Y, float a_Z);
    const kyVec3d& GetPosition() const { return m_Position; }
    void SetRotation(const kyVec3d& a_Rotation);
    bool AddRotation(float a_X, float a_Y, float a_Z);
    const kyVec3d& GetRotation() const { return m_Rotation; }
    // Translation times Y, X and Z rotation, handed to the engine camera.
    bool UpdateXForm();
    // A ready transform for the engine camera; position and angles stay.
    void SetXForm(const kyXForm3d& a_XForm);
    const kyXForm3d& GetXForm() const { return m_XForm; }
    bool ResetOffsetXForm();
    const kyXForm3d& GetOffsetXForm() const { return m_OffsetXForm; }
    kyXForm3d& GetOffsetXForm() { return m_OffsetXForm; }

    // The unit viewing direction, and the point that far in front of the camera.
    kyVec3d GetDirection() const;
    kyVec3d GetPointInFront(float a_Distance) const;

    void SetFieldOfView(float a_FieldOfView);
    float GetFieldOfView() const { return m_FieldOfView.GetFloat(); }
    void SetZScale(float a_ZScale);
    float GetZScale() const { return m_ZScale.GetFloat(); }
    // 0 to 100; always 100 with an RGB driver.
    void SetRenderRectPercentage(float a_RenderRectPercentage);
    float GetRenderRectPercentage() const { return m_RenderRectPercentage.GetFloat(); }
    const kyRect& GetRenderRect() const { return m_RenderRect; }
    // The lower half of the screen while on; the former rectangle comes back after.
    void SetLowerHalfView(bool a_On);
    bool GetLowerHalfView() const { return m_LowerHalfView; }

    // Angles, transforms, position, depth scale, field of view, render rectangle and
    // lower-half view of another camera.
    void CopyFrom(const CWexRCPointer<CZephCamera>& a_Other);

private:
    void UpdateRenderRect(kyRect& a_Rect) const;
    void ApplyFovAndRect();

    std::string m_Name;
    bool m_Initialized = false;
    kyCamera* m_Camera = nullptr;
    kyVec3d m_Rotation{0.0f, 0.0f, 0.0f};
    CWexSetting m_FieldOfView;
    int m_Width = 639;
    int m_Height = 479;
    CWexFloatSetting m_RenderRectPercentage;
    CWexSetting m_ZScale;
    kyRect m_RenderRect{};
    kyRect m_SavedRect{};
    bool m_LowerHalfView = false;
    kyXForm3d m_OffsetXForm{};
    kyXForm3d m_XForm{};
    kyVec3d m_Position{0.0f, 0.0f, 0.0f};
};
