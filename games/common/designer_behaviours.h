#pragma once
// The shell's small designer behaviours a game may place in its tree: steady motion, rotation and
// bobbing, self-destruction after a delay, camera shake (shell/motion.h), and the screen fitting of
// safe areas, notches, perspective backgrounds and raw images (shell/screen_fit.h).
#include "shell/motion.h"
#include "shell/screen_fit.h"
