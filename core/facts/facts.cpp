/*
 * Builds the message of a FunctionFactError from the start and end offsets of its two ranges.
 */
#include "facts/facts.hpp"

namespace trelvane::facts {

std::string FunctionFactError::message() const {
    // For example, body 5..40 and function 0..30 read "function body 5..40 is outside function
    // 0..30".
    return "function body " + std::to_string(body.start()) + ".." + std::to_string(body.end()) +
           " is outside function " + std::to_string(function.start()) + ".." + std::to_string(function.end());
}

}  // namespace trelvane::facts
