#pragma once
// Records the message boxes an action shows, and answers them.
// Without a recorder in scope every box fails the running test (see test_main.cpp).
// With one, OK-only boxes are recorded and answered OK; a box with a choice takes the
// next queued answer, and fails the test when none is queued.

#include "platform/ui/MousePointer.h"
#include "platform/ui/MsgBox.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

struct RecordedBox {
    QString prompt;
    int style;
    QString title;
    Pointer pointer;  // the screen pointer while the box was up
    int icon() const { return style & 0x70; }
    int buttons() const { return style & 0x7; }
};

class MsgBoxRecorder {
public:
    MsgBoxRecorder();
    ~MsgBoxRecorder();
    MsgBoxRecorder(const MsgBoxRecorder&) = delete;
    MsgBoxRecorder& operator=(const MsgBoxRecorder&) = delete;

    // Queues answers (MsgBoxResult values) for boxes that offer a choice.
    MsgBoxRecorder& answer(int result) {
        m_answers.push_back(result);
        return *this;
    }
    const std::vector<RecordedBox>& boxes() const { return m_boxes; }
    QStringList prompts() const;
    void clear() { m_boxes.clear(); }

private:
    std::vector<RecordedBox> m_boxes;
    std::deque<int> m_answers;
    MsgBoxHook m_previous;
};
