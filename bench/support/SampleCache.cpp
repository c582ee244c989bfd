#include "SampleCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

#include "SampleDb.h"

namespace {

QString sampleDir() {
    const QString dir = qEnvironmentVariable("TAVO_SAMPLE_DIR");
    return dir.isEmpty() ? QDir::temp().filePath(QStringLiteral("tavo-samples")) : dir;
}

// What the generator and the schema make today, in a few characters: the hash of a small
// sample. Any change of either changes it, so no benchmark measures a stale file.
QString fingerprint(quint64 seed) {
    static QHash<quint64, QString> known;
    if (const auto it = known.constFind(seed); it != known.constEnd()) return *it;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("probe.mdb"));
    SampleSpec spec;
    spec.records = 300;
    spec.seed = seed;
    if (!dir.isValid() || !makeSampleDb(path, spec)) return QString();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QString fp =
        QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex().left(12));
    known.insert(seed, fp);
    return fp;
}

}  // namespace

QString sampleDbFile(qint64 records, quint64 seed) {
    const QString fp = fingerprint(seed);
    if (fp.isEmpty()) return QString();
    QDir dir(sampleDir());
    if (!dir.mkpath(QStringLiteral("."))) return QString();
    const QString stem = QStringLiteral("sample-%1-seed%2-").arg(records).arg(seed);
    const QString path = dir.filePath(stem + fp + QStringLiteral(".mdb"));
    if (QFile::exists(path)) return path;

    // Made under a name of its own and renamed when complete, so that an interrupted run
    // or two benchmarks starting at once never leave (or read) half a file.
    const QString tmp =
        path + QStringLiteral(".%1.part").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    SampleSpec spec;
    spec.records = records;
    spec.seed = seed;
    QString error;
    if (!makeSampleDb(tmp, spec, &error)) {
        QFile::remove(tmp);
        std::fprintf(stderr, "sample of %lld records not made: %s\n", static_cast<long long>(records),
                     qPrintable(error));
        return QString();
    }
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(tmp);
        return QFile::exists(path) ? path : QString();
    }
    // Files of an earlier generator are of no further use.
    for (const QString& old : dir.entryList({stem + QStringLiteral("*.mdb")}, QDir::Files))
        if (dir.filePath(old) != path) dir.remove(old);
    return path;
}

bool copySampleDb(qint64 records, const QString& path, quint64 seed) {
    const QString sample = sampleDbFile(records, seed);
    if (sample.isEmpty()) return false;
    QFile::remove(path);
    return QFile::copy(sample, path);
}
