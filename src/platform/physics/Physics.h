// The rigid-body services the game stands on: a world of static and dynamic
// bodies made of circles and convex polygons, joints, interaction filters and
// collision listeners. Units are pixels, seconds and radians, y downward.
//
// Every type the game uses lives in namespace nape and is declared in the
// headers of this folder, gathered here; the classes are implemented over
// Chipmunk2D, which nothing outside this folder includes. Objects are shared
// through std::shared_ptr; back links (a shape's body, a body's space or
// compound) are weak, so nothing keeps itself alive.
#pragma once

#include "AngleJoint.h"
#include "Body.h"
#include "CbType.h"
#include "Circle.h"
#include "Compound.h"
#include "Constraint.h"
#include "Error.h"
#include "InteractionFilter.h"
#include "InteractionGroup.h"
#include "InteractionListener.h"
#include "Material.h"
#include "MotorJoint.h"
#include "ObjectList.h"
#include "PivotJoint.h"
#include "Polygon.h"
#include "Shape.h"
#include "Space.h"
#include "UserData.h"
#include "Vec2.h"
#include "WeldJoint.h"
