// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <exception>
#include <functional>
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
//
// What the user is shown is the program's decision, not the controls': the
// application object sets the handler that shows it (SetEventErrorHandler;
// TApplication's exception box), a hook set from above as the window that
// a modal run also blocks is (SetModalBlockedWindow, platform/modal.h).

// Shows Message, the text of an exception that escaped an event handler, and
// returns when the user has seen it. An empty function (the default) means
// nobody shows it.
using TEventErrorHandler = std::function<void(const QString& Message)>;
void SetEventErrorHandler(TEventErrorHandler Show);

// Hands the text of Error (std::exception's what(), otherwise "Unknown
// error") to the handler set. With none set (controls on a plain
// QApplication, as in the platform's own tests) the text goes to Qt's
// warning output, "Exception in an event handler: " and the text, and the
// event ends there.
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
