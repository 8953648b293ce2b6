#pragma once
// The texture-painting layer in one include.
//   paint_brush.h    PaintBrush: footprint, colour, blend, opacity; texel or world space
//   paint_texture.h  PaintTexture: CPU pixels mirrored to the GPU by dirty rectangle; stamps; coverage
//   paintable.h      PaintableTexture (a clearable layer), PaintableMesh (a mesh brushes paint on),
//                    painting at ray hits, points and along segments across the scene
//   brushes.h        SphereBrush, BrushTrigger, BrushStroke (evenly spaced stamps along a drag)
//   surfaces.h       FingerPaintSurface, ScratchCard: surfaces that paint under the fingers themselves
//   triangle_tree.h  TriangleTree: the search structure over a mesh's triangles
#include "engine/paint/brushes.h"
#include "engine/paint/paint_brush.h"
#include "engine/paint/paint_texture.h"
#include "engine/paint/paintable.h"
#include "engine/paint/surfaces.h"
#include "engine/paint/triangle_tree.h"
