#pragma once
// The animation module: curves, clips, property bindings, animator controllers, the Animator and the
// legacy Animation player.
#include "engine/anim/anim_system.h"
#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/property_binding.h"
