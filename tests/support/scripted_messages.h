#pragma once
// A message sink for tests: each message must be the next one expected, with its exact text,
// and gets the scripted answer.

#include "shell/messages.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace vuvaruv::testing {

class ScriptedMessages : public MessageSink {
  public:
    struct Step {
        std::string text;
        Answer answer = Answer::Ok;
    };
    void expect(std::string text, Answer answer = Answer::Ok) {
        script.push_back({std::move(text), answer});
    }
    Answer show(const Message& m) override {
        shownTexts.push_back(m.text);
        shownMessages.push_back(m);
        if (script.empty()) {
            ADD_FAILURE() << "unexpected message: " << m.text;
            return Answer::Cancel;
        }
        Step s = script.front();
        script.pop_front();
        EXPECT_EQ(m.text, s.text);
        return s.answer;
    }
    bool done() const { return script.empty(); }
    ~ScriptedMessages() override {
        EXPECT_TRUE(script.empty()) << "expected message not shown: " << script.front().text;
    }

    std::deque<Step> script;
    std::vector<std::string> shownTexts;
    std::vector<Message> shownMessages;
};

} // namespace vuvaruv::testing
