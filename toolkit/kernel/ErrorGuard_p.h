#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quolmes {

// Shows an error that escaped the program's code; receives the box's caption and the message.
using ErrorBoxFunction = std::function<void(const std::string& caption, const std::string& message)>;

// The caption of the error boxes, the application's title; the application object sets it while
// it exists and clears it with std::nullopt.
void SetErrorBoxCaption(std::optional<std::string> caption);

// Replaces the error box, so that a test sees the boxes without a modal loop; an empty function
// puts the message box back.
void SetErrorBox(ErrorBoxFunction box);

} // namespace quolmes
