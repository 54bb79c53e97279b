/*
 * Runs a callable and turns any exception it throws into a logged cause plus one message carrying
 * the given text.
 */
#include "widgets/guarded.h"

#include "shell/messages.h"

#include <QtGlobal>

#include <exception>

namespace vuvaruv {

bool guarded(MessageSink& messages, const std::string& userText,
             const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        qWarning("%s: %s", userText.c_str(), e.what());
    } catch (...) {
        qWarning("%s: unknown failure", userText.c_str());
    }
    // Reached only through a catch, because success returns from inside the try.
    messages.show({userText, Icon::None, Buttons::Ok, {}});
    return false;
}

} // namespace vuvaruv
