#pragma once
// The 47 prefectures, for the prefecture of a shop's address. Entries are numbered
// 1 to 47 (entry 0 and 48-50 stay empty), each 10 characters padded with blanks.

#include <QString>

extern QString Todouhuken[51];

// Fills entries 1-47; may be called any number of times.
void Set_Todouhuken();
