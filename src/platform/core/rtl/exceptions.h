#pragma once
// The run-time library's exception classes. Every error that ends a command is one of these;
// the application's error box shows Message().

#include <exception>
#include <string>

namespace rtl {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Text that is not a number ("'abc' is not a valid floating point value").
class EConvertError : public Exception { using Exception::Exception; };

// Index outside a string list ("List index out of bounds (5)").
class EStringListError : public Exception { using Exception::Exception; };

// File system: a file that cannot be created, opened, read or written.
class EInOutError : public Exception { using Exception::Exception; };
class EFCreateError : public EInOutError { using EInOutError::EInOutError; };
class EFOpenError : public EInOutError { using EInOutError::EInOutError; };

// A path component built from data that would leave its folder or is not a name.
class EPathError : public Exception { using Exception::Exception; };

// Floating-point faults the original platform trapped.
class EMathError : public Exception { using Exception::Exception; };
class EZeroDivide : public EMathError { using EMathError::EMathError; };
class EInvalidOp : public EMathError { using EMathError::EMathError; };
class EOverflow : public EMathError { using EMathError::EMathError; };

// A fixed capacity of the system would be exceeded.
class ECapacityError : public Exception { using Exception::Exception; };

}  // namespace rtl
