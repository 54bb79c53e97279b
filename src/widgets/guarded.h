#pragma once
// The edge of a window operation: an unexpected failure inside it is caught here. The user
// sees the program's own text (the window and operation, as users report it); the cause,
// what(), goes to stderr, where the log of a run is kept.

#include <functional>
#include <string>

namespace vuvaruv {

class MessageSink;

// Runs `body`; on an exception shows `userText` through `messages` and logs the cause.
// Returns false when the body failed.
bool guarded(MessageSink& messages, const std::string& userText, const std::function<void()>& body);

} // namespace vuvaruv
