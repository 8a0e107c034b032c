#pragma once

#include "platform/core/error.h"
#include "support/printers.h"

namespace tallora {

// Matches a function that throws Error with `words` in its reason.
inline auto FailsWith(const std::string& words) {
    return testing::ThrowsMessage<Error>(testing::HasSubstr(words));
}

} // namespace tallora
