#pragma once
// CZephChangeLightPositionCell: a cell that keeps a dynamic light on the world model that
// carries it (a door, a lift): at every firing the light is placed where the model has
// taken the light's base position. A light with a model owns one in its animation; the
// model is a handle of the world.

#include "ZephAnimationCell.h"

#include <string>

struct kyWorld_Model;

class CZephChangeLightPositionCell : public CZephAnimationCell
{
public:
    // A null model makes the cell do nothing.
    CZephChangeLightPositionCell(int a_StartTime, const std::string& a_DynamicLightName,
                                 kyWorld_Model* a_Model);

    const char* GetClassName() const override { return "CZephChangeLightPositionCell"; }

protected:
    // The light, which must be the one named, follows the model's translation, and its
    // rotation about the pivot when it turns with the model.
    void DoExecute(int a_Time, int a_Step, bool a_First, CZephGO* a_GameObject) override;

private:
    std::string m_DynamicLightName;
    kyWorld_Model* m_Model;
};
