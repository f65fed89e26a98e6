#pragma once
// Wires the resource caches into the scene graph and the frame loop: sprites
// find their pictures in the sprite-frame cache and the texture cache, and
// finished asynchronous texture loads are delivered once a frame (in a
// window as many as are made within a few milliseconds). Call after
// the director is (re)set up; calling again replaces the earlier hook.

namespace eng {

// With `deterministic` (headless runs) each frame waits for the next
// queued page and delivers exactly one, so a run does not depend on how
// fast the machine decodes.
void connectResources(bool deterministic = false);

}  // namespace eng
