#pragma once
// The narrow-to-wide conversion of Japanese text: the printable ASCII characters become
// their full-width forms (digits "0"-"9" become "０"-"９", "/" becomes "／") and the
// blank becomes the ideographic blank; every other character stays as it is. Lists use
// it to show numbers in full width.

#include <QString>

QString ToWide(const QString& s);
