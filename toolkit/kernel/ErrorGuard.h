#pragma once

#include <exception>
#include <string>
#include <utility>

namespace quolmes {

// The toolkit's boundary for errors: every place where Qt calls the program's code runs it
// through Guard, and an error that escapes is shown in the error box, a message box with a stop
// icon captioned with the application's title, and goes no further.

// Shows an error that escaped the program's code in the error box and returns. While no caption
// is set (there is no application object) the message goes to the standard error instead.
void HandleException(std::exception_ptr error);

// The same for an error that escaped a paint: the box is shown once the paint is over. Errors that
// arrive while such a box is pending or showing are dropped, so that a control that fails at every
// paint cannot flood the screen with boxes.
void HandleExceptionLater(std::exception_ptr error);

// Runs a piece of the program's code where the toolkit calls it: an error that escapes goes to the
// error box and no further.
template <typename Code>
void Guard(Code&& code) noexcept
{
    try {
        std::forward<Code>(code)();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

// Shows a message in the error box, as HandleException does for an error.
void ShowErrorMessage(const std::string& message);

// The message of an error: what() of a standard exception, a fixed text otherwise.
std::string ErrorMessage(std::exception_ptr error);

} // namespace quolmes
