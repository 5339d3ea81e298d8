#pragma once

#include <string>
#include <string_view>

namespace tunara {

// The text of the error box: the failure's message, with a full stop appended when the message
// is not empty and its last byte (compared unsigned) is greater than '.'.
std::string ErrorBoxText(std::string_view message);

}  // namespace tunara
