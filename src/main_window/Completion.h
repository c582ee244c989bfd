#pragma once
// Completion of the two groups of entry fields that depend on one another: the amounts
// (balance = recovery - investment) and the play time (total = distance between start
// and end). The entry page and the correction window hold the same six fields and share
// these rules: each window calls them from its own handlers, with its own fields.
//
// The rules work only on the texts the fields hold at that moment, keep no state and
// read no database; a text a rule writes is no choice of the user and starts no rule.

#include <QString>

class QComboBox;

// The six fields the rules read and write.
class CompletionFields {
public:
    enum Field { Tousi, Kaisyu, Syusi, KadouTotal, KadouStart, KadouEnd };
    virtual ~CompletionFields() = default;
    virtual QString text(Field f) const = 0;
    virtual void setText(Field f, const QString& text) = 0;
};

// A window's six editable lists as completion fields. Writing sets the list's text the
// way the program sets texts (setEditText): it is not a choice and runs no handler.
class ComboCompletionFields : public CompletionFields {
public:
    ComboCompletionFields(QComboBox* tousi, QComboBox* kaisyu, QComboBox* syusi,
                          QComboBox* kadouTotal, QComboBox* kadouStart, QComboBox* kadouEnd);
    QString text(Field f) const override;
    void setText(Field f, const QString& text) override;

private:
    QComboBox* m_fields[6];
};

namespace Completion {

// An investment was chosen from its list. A text that is not digits only gets the
// investment's digit message (warning) and changes nothing.
void TousiChosen(CompletionFields& f);
// A recovery was chosen from its list (digit message of the recovery).
void KaisyuChosen(CompletionFields& f);
// A balance was chosen from its list; one leading "-" is allowed (digit message of the balance).
void SyusiChosen(CompletionFields& f);
// An amount field (any of the three) was left: with investment and recovery both given,
// the balance becomes recovery - investment. No digit test, no message.
void AmountLeft(CompletionFields& f);
// A start or end time was chosen, or any of the three time fields was left: with start
// and end both given and readable, the total becomes the time between them.
void PlayTimeChanged(CompletionFields& f);

}  // namespace Completion
