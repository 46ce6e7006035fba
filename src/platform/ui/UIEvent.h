#pragma once
// The handler list behind a widget's events (a button's onClick, a slider's
// onValueChanged): a signal of the engine's core, under the name the widgets use.
#include "platform/core/Signal.h"

namespace platform {

template <class... Args>
using UIEvent = Signal<Args...>;

}  // namespace platform
