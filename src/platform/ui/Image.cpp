/*
 * Keeps the fill amount within its range and describes an image to the component registry on top
 * of the Graphic entry.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"

namespace engine::ui {

void Image::SetFillAmount(float amount) {
  // NaN is tested first because std::clamp would pass it through, its comparisons being false for
  // NaN; 1.7 stores 1.
  fillAmount_.Store(std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f));
}

void Image::Register(ComponentRegistry& registry) {
  registry.Add<Image>("Image")
      .Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("fillAmount", &Image::fillAmount_)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("ringThickness", &Image::ringThickness)
      .Operation("SetFillAmount", &Image::SetFillAmount);
}

}  // namespace engine::ui
