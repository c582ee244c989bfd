#pragma once
// Completion of the two groups of entry fields that depend on one another: the amounts
// (balance = recovery - investment) and the play time (total = distance between start
// and end). The entry page and the correction window hold the same fields under the
// same names and share these handlers, each over its own fields.
//
// The rules work only on the texts the fields hold at that moment, keep no state and
// read no database; a text a rule writes is no choice of the user and starts no rule.

#include "record_entry/Touroku.h"

class QWidget;
struct EntryControls;

// An investment was chosen from its list. A text that is not digits only gets the
// investment's digit message (warning) and changes nothing: the missing one of recovery
// and investment is filled in, else the balance follows the chosen amount.
void Cmb_Tousi_Click(EntryFields& f);
// A recovery was chosen from its list (digit message of the recovery); as above.
void Cmb_Kaisyu_Click(EntryFields& f);
// A balance was chosen from its list; one leading "-" is allowed (digit message of the
// balance). A missing investment or recovery is filled in; when all three disagree the
// chosen balance and the recovery stand and the investment yields.
void Cmb_Syusi_Click(EntryFields& f);
// Any of the three amount fields was left: with investment and recovery both given, the
// balance becomes recovery - investment. No digit test, no message.
void Cmb_Amount_LostFocus(EntryFields& f);
// A time was chosen from list `index` (0 total, 1 start, 2 end), or that field was left:
// with start and end both given and readable, the total becomes the time between them.
// Choosing from the total's own list completes nothing.
void Cmb_Kadou_Click(EntryFields& f, int index);
void Cmb_Kadou_LostFocus(EntryFields& f, int index);

// Runs the handlers above on the user's choices (Click) and on leaving (LostFocus) of the
// window's amount and time lists. Leaving a list for a button completes before the
// button acts, since the focus moves on the press and the button acts on the release.
void ConnectCompletion(QWidget* window, const EntryControls& c);
