#pragma once
// What the checks of the windows guarantee of every stored value, whatever was typed.

#include <QString>
#include <QStringList>

// One line for every stored value that no window should have let through: a number
// column holding a text or a number beyond its range, an amount that is not finite, a date that is no date, a master
// or event code that is not up to five digits, a name of blanks only, a play record
// without a date, a counter not above the highest management number.
QStringList unsoundValues(const QString& dbPath);
