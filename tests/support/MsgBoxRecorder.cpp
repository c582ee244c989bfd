/*
 * Installs a hook for the recorder's lifetime that records each box, then answers it from the
 * queue, front first; the destructor checks the queue was used up and puts back the hook it
 * replaced.
 */
#include "support/MsgBoxRecorder.h"

#include <gtest/gtest.h>

MsgBoxRecorder::MsgBoxRecorder() {
    m_previous = setMsgBoxHook([this](const QString& prompt, int style, const QString& title) {
        m_boxes.push_back({prompt, style, title, screenPointer()});
        if (!m_answers.empty()) {
            const int a = m_answers.front();
            m_answers.pop_front();
            return a;
        }
        // The low three bits hold the buttons; an unanswered choice gets Cancel or No after the
        // failure.
        const int buttons = style & 0x7;
        if (buttons == MsgBoxStyle::OkOnly) return MsgBoxResult::Ok;
        ADD_FAILURE() << "unanswered message box: " << prompt.toStdString();
        return buttons == MsgBoxStyle::OkCancel ? MsgBoxResult::Cancel : MsgBoxResult::No;
    });
}

MsgBoxRecorder::~MsgBoxRecorder() {
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " queued answer(s) were not used";
    setMsgBoxHook(std::move(m_previous));
}

QStringList MsgBoxRecorder::prompts() const {
    QStringList out;
    for (const auto& b : m_boxes) out << b.prompt;
    return out;
}
