// SPDX-License-Identifier: MIT
#include "platform/events.h"

namespace {

TEventErrorHandler& ErrorHandler()
{
    static TEventErrorHandler Show;
    return Show;
}

} // namespace

void SetEventErrorHandler(TEventErrorHandler Show)
{
    ErrorHandler() = std::move(Show);
}

void HandleException(std::exception_ptr Error) noexcept
{
    try {
        QString Message = QStringLiteral("Unknown error");
        try {
            std::rethrow_exception(Error);
        } catch (const std::exception& Known) {
            Message = QString::fromLocal8Bit(Known.what());
        } catch (...) {
        }
        // A copy: showing runs an event loop, in which the handler may be
        // set anew.
        if (const TEventErrorHandler Show = ErrorHandler())
            Show(Message);
        else
            qWarning("Exception in an event handler: %s", qUtf8Printable(Message));
    } catch (...) {
        // Not even the message could be made (out of memory), or showing it
        // failed: the event ends without it.
    }
}
