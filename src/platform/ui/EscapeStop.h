#pragma once
// A way for the user to stop a long statement: while one of these lives, the Escape key
// asks for the stop, and everything else the user does (clicks, other keys, closing a
// window) waits until the statement has ended, so that no button runs in the middle of
// it. Calling it lets the windows repaint and hear the key; it answers whether Escape was
// pressed. Made for StatementGuard's stop callback, which calls it a few times a second.

#include <QObject>

class EscapeStop : public QObject {
public:
    EscapeStop();
    ~EscapeStop() override;
    bool operator()();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_stop = false;
};
