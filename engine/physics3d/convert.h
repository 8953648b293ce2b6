#pragma once
// Conversions between engine math and Bullet; s is Bullet meters per world unit.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#include "engine/math/math.h"

namespace engine {

inline btVector3 ToBt(const Vector3& v, float s) { return btVector3(v.x * s, v.y * s, v.z * s); }
inline Vector3 FromBt(const btVector3& v, float s) { return Vector3(v.x() / s, v.y() / s, v.z() / s); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }

}  // namespace engine
