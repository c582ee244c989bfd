#pragma once
// The next code of a five-digit code series ("00001", "00002", ...): the highest code
// present plus one, so codes of deleted rows are not handed out again while higher
// ones exist. Gaps are closed only by the renumbering.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class Db;

// The code "99999" is kept free: the code swap parks a code there while it swaps.
inline constexpr qint64 kHighestIssuedCode = 99998;
inline constexpr qint64 kHighestCode = 99999;

// Runs `maxSql` (one row, one column: the highest code, NULL when there is none) with
// `params` bound, and gives the code after it, or nothing when the query fails or the
// next code would pass `highest`.
std::optional<QString> NextCode(Db& db, const QString& maxSql, const QVariantList& params, qint64 highest);
// The same over several such queries (no parameters): the code after the highest of them.
std::optional<QString> NextCode(Db& db, const QStringList& maxSqls, qint64 highest);
