#pragma once
// Soft toys in one include: meshes deformed vertex by vertex every frame, and the pieces to build
// squishy, jelly and bubbly toys from. Which piece for which toy:
//
// - A toy that dents where it is pressed and springs back: put MeshDeformerScript (force scales
//   with the toy's size) or MeshPolygonDeformer (also pressed by bodies landing on it; can keep its
//   volume) on an object with a MeshFilter, and call AddDeformingForce / ApplyPressureToPoint from
//   the game's input while a finger is down (soft_bodies.h).
// - A jelly with its own press law: keep rest/current/velocity arrays, press with ApplyPowerPress
//   or PushFromPoint, step with StepVertexSprings, show with DeformableMesh::Commit (deformation.h).
// - A dent or bulge drawn directly, without dynamics: AddRadialDisplacement around the touch along
//   the rest normals, with a Falloff (deformation.h); a whole-body jiggle on top: Wobble (wobble.h).
// - Patches that dome out: FindBorderVertices (the open border stays), MeanPosition,
//   ProjectToSphere for the target and MorphVertices for each tween step (deformation.h).
// - Meshes with enough vertices: Meshes::IcoSphere, Meshes::RoundedBox, Meshes::Disc,
//   Meshes::Plane, Meshes::Grid (engine/assets/meshes.h).
//
// Everything works in the mesh's local space: turn a world touch into it with
// transform->InverseTransformPoint. A DeformableMesh allocates nothing per frame; a 10,000-vertex
// mesh deformed and re-normalled costs about 0.2 ms on one core (bench/softbody_bench).
#include "engine/softbody/deformable_mesh.h"
#include "engine/softbody/deformation.h"
#include "engine/softbody/soft_bodies.h"
#include "engine/softbody/wobble.h"
