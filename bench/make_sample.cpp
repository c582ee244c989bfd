// make_sample N PATH [SEED]: writes a sample database of N play records (25 years of play up
// to today, 200 shops in 20 areas, 2,000 models of 40 makers, shop events) to PATH,
// replacing the file there. The same seed (1 when not given) gives the same file on the
// same day; on another day only the dates move with it.
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>

#include "support/SampleDb.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool okN = args.size() == 3 || args.size() == 4, okSeed = true;
    SampleSpec spec;
    spec.lastDay = QDate::currentDate();
    if (okN) spec.records = args[1].toLongLong(&okN);
    if (args.size() == 4) spec.seed = args[3].toULongLong(&okSeed);
    if (!okN || spec.records < 0 || !okSeed) {
        std::fprintf(stderr,
                     "usage: make_sample N PATH [SEED]\n"
                     "  writes a sample database of N play records, 25 years of play up to today,\n"
                     "  to PATH (replacing it); the same SEED (default 1) gives the same file\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!makeSampleDb(args[2], spec, &error)) {
        std::fprintf(stderr, "make_sample: %s: %s\n", qPrintable(args[2]), qPrintable(error));
        return 1;
    }
    std::printf("%lld play records written to %s in %.1f s\n", static_cast<long long>(spec.records),
                qPrintable(args[2]), timer.elapsed() / 1000.0);
    return 0;
}
