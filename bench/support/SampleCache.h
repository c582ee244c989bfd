#pragma once
// Sample databases for the benchmarks, made once and kept between runs: a file of 10^6
// play records takes a while to make, and a benchmark should measure its subject, not
// the generator.

#include <QString>
#include <QtGlobal>

// The path of the sample database of `records` play records for `seed` (every other
// SampleSpec value at its default, its last day of play a fixed date: a file made once
// serves every later day), made on first use in $TAVO_SAMPLE_DIR, or without it
// in "tavo-samples" in the temporary folder. A file is made again when the generator or
// the schema has changed since: its name carries a fingerprint of what they make. The
// file is shared by every benchmark and every run: copy it (copySampleDb) before writing
// to it. Empty on failure.
QString sampleDbFile(qint64 records, quint64 seed = 1);

// Copies the sample of `records` play records to `path` (replacing it). False on failure.
bool copySampleDb(qint64 records, const QString& path, quint64 seed = 1);
