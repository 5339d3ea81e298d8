#pragma once

#include <exception>
#include <string>

namespace tunara {

// A failure that ends a click. Its message is UTF-8 and is shown to the user as it stands.
class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

  private:
    std::string message_;
};

// A text that does not denote a number.
class EConvertError : public Exception {
  public:
    using Exception::Exception;
};

// A fault detected by the arithmetic itself.
class EExternal : public Exception {
  public:
    using Exception::Exception;
};

class EMathError : public EExternal {
  public:
    using EExternal::EExternal;
};

class EZeroDivide : public EMathError {
  public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EInvalidOp : public EMathError {
  public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EOverflow : public EMathError {
  public:
    EOverflow() : EMathError("Floating point overflow") {}
};

// Underflow is silent in this program's arithmetic; the class exists to complete the family.
class EUnderflow : public EMathError {
  public:
    EUnderflow() : EMathError("Floating point underflow") {}
};

}  // namespace tunara
