#pragma once

#include <array>
#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SetterField.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// How the visible part of a partly filled image grows with its fill amount.
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts: Horizontal uses Left or Right, Vertical Bottom or Top, Radial360 any of
// the four (the side of the image the sweep starts from).
enum class FillOrigin { Left, Right, Bottom, Top };

// A rectangle of colour, or of a texture tinted by the colour, on a canvas.
class Image : public Graphic {
 public:
  std::string sprite;  // texture name; empty draws plain colour
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;  // Radial360 only
  // Radial360 only: above 0, a ring of this many reference pixels inside the ellipse the
  // rectangle holds is swept instead of the whole rectangle (a hold-to-fill ring around a button).
  float ringThickness = 0;

  // The visible fraction, 0..1; 1 draws the whole image.
  float fillAmount() const { return fillAmount_.get(); }
  // Clamps to 0..1 (a NaN reads as 0).
  void SetFillAmount(float amount);

  static void Register(ComponentRegistry& registry);

 private:
  SetterField<float> fillAmount_{*this, [](Component& c, const float& v) { static_cast<Image&>(c).SetFillAmount(v); },
                                 1.0f};
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::FillMethod> {
  static constexpr std::array names{"Horizontal", "Vertical", "Radial360"};
};
template <>
struct EnumNames<ui::FillOrigin> {
  static constexpr std::array names{"Left", "Right", "Bottom", "Top"};
};
}  // namespace engine
