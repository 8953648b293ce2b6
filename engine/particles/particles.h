#pragma once
// The particle module: systems, their modules and value types, the renderer and the physics hooks.
#include "engine/particles/min_max.h"
#include "engine/particles/particle_manager.h"
#include "engine/particles/particle_physics.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
