#pragma once
// The base of the data holders: an event dispatcher and nothing more.
#include "runtime/core/EventDispatcher.h"

class BaseProxy : public rt::EventDispatcher {};
