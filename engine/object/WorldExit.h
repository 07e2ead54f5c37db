#pragma once
// How the engine's one world ends with the process.

namespace engine::detail {

/// Lets the world's objects stand when the world is destroyed at process exit, instead of
/// tearing them down one by one (see World::~World). For the executable only, once its
/// command has finished: tests destroy worlds and check the order. Does nothing under the
/// sanitizers, whose leak check must see every object freed.
void LeaveObjectsAtExit();

} // namespace engine::detail
