#pragma once
// Sample database whose series have gaps, as deletions leave them: play records and the
// masters they name, with one number in every `gapEvery` missing.

#include <QString>

// Creates the database at `path` (replacing it) with `records` play records numbered up to
// records + records / gapEvery, shops, models, areas, makers and events with gaps in the same
// proportion, and the next management number one above the highest. Returns false on failure.
bool makeGappedSample(const QString& path, int records, int gapEvery);
