#pragma once

namespace engine {

class ComponentRegistry;

// The pose solvers: BipedIK, LookAtIK, HandPoser, FootGrounder (and their abstract base IkSolver).
void RegisterIkClasses(ComponentRegistry& registry);

}  // namespace engine
