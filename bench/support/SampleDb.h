#pragma once
// Realistic sample databases for the benchmarks, for screenshots and for trying the
// program on a full file: 25 years of one player's play records with the shops, models,
// areas, makers and shop events they name, made through the program's own schema
// (Make_Mdb) in one transaction.
//
// The file looks as years of use leave it: a few play records a day, more on weekends and
// on the events of the shops the player frequents; new models take over from old ones;
// fields left empty as a user leaves them (a balance typed alone, no play times, no
// comment); numbers and codes with the gaps that deletions leave; a few records that name
// a shop or a model whose master entry is gone; Japanese names throughout. Every stored
// value keeps the rules of the schema and of the entry checks: five-digit codes, balance =
// recovery - investment where both are set, play time = end - start where all three are set.
//
// The same spec gives the same file, byte for byte (on the same build).

#include <QDate>
#include <QString>
#include <QtGlobal>

// Every sample holds this many years of play, ending on its last day.
inline constexpr int kSampleYears = 25;

struct SampleSpec {
    qint64 records = 10000;  // play records
    quint64 seed = 1;
    int shops = 200;  // master entries that exist (deleted codes come on top)
    int areas = 20;
    int models = 2000;
    int makers = 40;
    int events = 120;            // events, each with one or more rules; every rule kind appears
    double deletedShare = 0.01;  // share of numbers and codes of every series left as gaps
    double orphanShare = 0.003;  // share of play records naming a shop (or a model) that is gone
    // The last day of play. Fixed unless set, so that a spec is the same file on any day
    // (the benchmarks' cached samples rely on it); make_sample ends its file on the day it
    // runs, so that the windows that open on today show play.
    QDate lastDay{2025, 12, 31};
};

// Masters alone, as long as a heavy user's lists grow (500 shops, 5,000 models, 50 areas,
// 100 makers), numbered without gaps: for the list benchmarks and for benchmarks that add
// play records of their own, naming codes from "00001" up.
SampleSpec largeMasters();

// Creates the database at `path` (replacing it). Returns false on failure, with the
// reason in `error` when given.
bool makeSampleDb(const QString& path, const SampleSpec& spec, QString* error = nullptr);
