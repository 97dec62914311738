/*
 * Builds the what() text from both strings before the members take them over.
 */
#include "bridge/java_exception.h"

#include <utility>

namespace bridge {

JavaException::JavaException(std::string className, std::string message)
    : std::runtime_error(className + ": " + message), className_(std::move(className)), message_(std::move(message)) {}

}  // namespace bridge
