#pragma once

namespace kinemor {

// The one way the window side hears that the model changed: the scene or the environment was
// edited, a body added, a slot loaded (Stop loads one), or a tick moved the bodies. Told once
// per change, when the change is complete; everything that shows the model (the property panel
// and the clock, the surface's overlay and description, the instruments) refreshes from here,
// so nothing on the window side needs to look at the model on a timer.
class ChangePort {
  public:
    virtual ~ChangePort() = default;
    virtual void ModelChanged() = 0;
};

} // namespace kinemor
