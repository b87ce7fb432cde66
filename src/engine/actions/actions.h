/// Every action and ease, for code that builds animations.
#pragma once

#include "engine/actions/action.h"
#include "engine/actions/animate.h"
#include "engine/actions/composite.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant.h"
#include "engine/actions/look.h"
#include "engine/actions/motion.h"
#include "engine/actions/transform.h"
