// The display services the game stands on: one window with a stage, a tree of
// sprites and text fields drawn with vector graphics, mouse events that flow
// through the tree, sounds, polled timers and the trace facility.
//
// Everything lives in namespace nme, one class per header below; the classes
// are implemented over SDL2, SDL2_mixer, cairo and Pango (and Xlib, to notice a
// lost display), which nothing outside this folder includes. The same stage,
// event dispatch, hit testing and drawing run headless (no window) for tests,
// drawing into an offscreen image.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "BitmapData.h"
#include "ByteArray.h"
#include "DisplayObject.h"
#include "DisplayObjectContainer.h"
#include "Event.h"
#include "EventDispatcher.h"
#include "Font.h"
#include "Graphics.h"
#include "Image.h"
#include "Lib.h"
#include "Log.h"
#include "Matrix.h"
#include "MouseEvent.h"
#include "MovieClip.h"
#include "Sound.h"
#include "SoundChannel.h"
#include "Sprite.h"
#include "Stage.h"
#include "TextField.h"
#include "TextFormat.h"
#include "Timer.h"
