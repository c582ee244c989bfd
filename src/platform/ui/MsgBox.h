#pragma once
// Message boxes with the classic style numbers and results, titled "Tavo" by default.
// Style = buttons + icon: buttons 0 OK, 1 OK/Cancel, 3 Yes/No/Cancel, 4 Yes/No;
// icons 16 critical, 32 question, 48 warning, 64 information.
// Results: 1 OK, 2 Cancel, 6 Yes, 7 No. The buttons say "はい", "いいえ", "OK" and "キャンセル".

#include <QString>
#include <functional>

namespace MsgBoxStyle {
inline constexpr int OkOnly = 0;
inline constexpr int OkCancel = 1;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
}  // namespace MsgBoxStyle

namespace MsgBoxResult {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace MsgBoxResult

int MsgBox(const QString& prompt, int style = MsgBoxStyle::OkOnly,
           const QString& title = QStringLiteral("Tavo"));

// The least width of a box titled `title`: the title stays whole in its title bar.
int MsgBoxMinimumWidth(const QString& title = QStringLiteral("Tavo"));

// Replaces the box (tests record and answer boxes instead of showing them).
// An empty hook restores the real box. Returns the previous hook.
using MsgBoxHook = std::function<int(const QString& prompt, int style, const QString& title)>;
MsgBoxHook setMsgBoxHook(MsgBoxHook hook);
