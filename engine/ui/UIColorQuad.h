// A plain rectangle of colour: backgrounds, dimmers, bars and hit-test
// stand-ins that need no texture. It can show a part of itself from the left
// (or the bottom), so progress bars drive it by fill amount.
#pragma once

#include "engine/ui/UIWidget.h"

namespace engine {

class UIColorQuad : public UIWidget {
public:
    enum class FillDirection { Horizontal, Vertical };
    FillDirection fillDirection() const { return fillDirection_; }
    void SetFillDirection(FillDirection d);

    bool SupportsFillAmount() const override { return true; }
    void SetFillAmount(float amount) override;
    float fillAmount() const override { return fill_; }

    void OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) override;
    // widget fields, and "fillAmount", "fillDirection" (Horizontal|Vertical)
    void ReadFields(const FieldReader& fields) override;

private:
    float fill_ = 1.f;
    FillDirection fillDirection_ = FillDirection::Horizontal;
};

}  // namespace engine
