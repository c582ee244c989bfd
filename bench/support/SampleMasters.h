#pragma once
// Sample masters for the list benchmarks: shops spread over the areas, models over the
// makers, with Japanese names and ranks so that every list order has work to do.

class Db;

// Adds `shops`, `models`, `areas` and `makers` rows (codes from "00001") to an open database
// in one transaction. Returns false on failure.
bool addSampleMasters(Db& db, int shops, int models, int areas, int makers);
