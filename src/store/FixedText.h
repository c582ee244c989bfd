#pragma once
// Fixed-width texts: record fields, value-list entries and the prefecture names each
// hold exactly their number of characters, padded with blanks on the right or cut.

#include <QString>

QString FixedText(const QString& s, int width);
