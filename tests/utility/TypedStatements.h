#pragma once
// The statements of the dialect's example tables, for the test that types each of them
// word by word (TypedPrefixes_test.cpp): every text of the tables, in their order.

#include <QStringList>

QStringList DialectExampleStatements();  // DialectExamples_test.cpp
QStringList TypedQueryStatements();      // TypedQueries_test.cpp
QStringList ProgramQueryStatements();    // JetQueries_test.cpp
