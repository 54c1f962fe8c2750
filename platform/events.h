// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <utility>

// The boundary between the toolkit and the program's event handlers.
//
// Qt is not exception-safe: the parts of it built without exceptions run no
// destructors while an exception passes through them, so an exception that
// unwinds through Qt's event delivery leaks what those frames held and can
// leave their state half-changed. The platform therefore raises every event
// of its components (a button's or a swatch's OnClick, a track's OnChange, a
// menu item's click) through RaiseEvent, right where it would call the
// handler: an exception that escapes the handler stops there and is handed
// to HandleException once it has been caught, and the toolkit's own code
// that raised the event goes on as if the handler had returned.

// Shows the text of an exception that escaped an event handler in a message
// box (std::exception's what(), otherwise a fixed text) and returns when the
// user has closed it; one box at a time. Without an application object
// there is nothing to show it with, and the text goes to Qt's warning
// output.
void HandleException(std::exception_ptr Error) noexcept;

// Runs Handler, the call of an event handler, and keeps any exception from
// leaving it (see above).
template <class Handler> void RaiseEvent(Handler&& Call) noexcept
{
    std::exception_ptr Error;
    try {
        std::forward<Handler>(Call)();
    } catch (...) {
        Error = std::current_exception();
    }
    // Shown outside the catch block: the box runs an event loop of its own.
    if (Error)
        HandleException(Error);
}
