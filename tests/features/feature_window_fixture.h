#pragma once
// A new document shown in the feature windows, with every message scripted, and the user's
// gestures the window tests share.

#include "feature_fixture.h"
#include "support/qt_app.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>

#include <gtest/gtest.h>

namespace vuvaruv::testing {

class FeatureWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        qtApp();
        newDocument(ctx);
        ctx.messages = &messages;
    }
    template <class T> T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    // A pick in a list, as a click on the entry with that text.
    static void choose(QComboBox* box, const QString& entry) {
        const int i = box->findText(entry);
        ASSERT_GE(i, 0) << entry.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    static void leave(QWidget* box) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
    AppContext ctx;
    ScriptedMessages messages;
    RadioSettings& rs = ctx.doc.working;
};

} // namespace vuvaruv::testing
