// The longest grid a user meets: the detail list of the busiest shop, every record of it
// (176,000 rows at 10^6 records). Its opening (made, read, every row written and the view
// told) is measured next to the plain SELECT of the same rows, each value read as a text,
// in the same run at 10^4, 10^5 and 10^6 records (support/FillVsSql.h). Then its memory:
// the peak resident size of a process that shows the list at 10^6, next to that of one that
// shows the same window without records (the program's empty-window memory); each runs as
// a child process of its own (this program started again) and reads its own high-water mark.
#include "category_reports/DetailLists.h"
#include "main_window/main.h"
#include "platform/ui/MsgBox.h"
#include "store/Globals.h"
#include "store/ValueLists.h"
#include "support/FillVsSql.h"
#include "support/SampleCache.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <cstring>

namespace {

const char* const kChild = "--show-detail";
QString g_program;  // this program, started again for each child

QString busiestShop(const QString& path) {
    return SampleValue(path, QStringLiteral("SELECT MiseCd FROM MainTbl WHERE MiseCd IS NOT NULL GROUP BY MiseCd "
                                            "ORDER BY COUNT(*) DESC, MiseCd LIMIT 1"))
        .toString();
}

// The window made and loaded in the timed step, as the report's row opens it.
struct Opening {
    QString shop;
    std::unique_ptr<Syusi_MiseDetail> window;
    void Form_Load() {
        window = std::make_unique<Syusi_MiseDetail>(nullptr);
        window->MiseDetailMiseCd = shop;
        window->Form_Load();
    }
};

void registerAll() {
    AddFillVsSql<Opening>(
        "Syusi_MiseDetail",
        [](const QString& path) {
            auto o = std::make_unique<Opening>();
            o->shop = busiestShop(path);
            return o;
        },
        [](const QString& path) {
            return std::vector<PlainSql>{
                {QStringLiteral("SELECT MA.WorkDate, K.KisyuName, MA.Syusi, MA.Tousi, MA.Kaisyu FROM MainTbl AS MA "
                                "LEFT JOIN KisyuMst AS K ON MA.KisyuCd = K.KisyuCd WHERE MA.MiseCd = ? "
                                "ORDER BY MA.WorkDate DESC, MA.KanriNo"),
                 {busiestShop(path)}}};
        });
}

// The child: the program's preparation, then the detail list of `shop` (none: an empty
// list) shown and painted; prints its peak resident size in kB.
int runChild(int argc, char** argv) {
    QApplication app(argc, argv);
    PrepareApplication();
    setMsgBoxHook([](const QString&, int, const QString&) { return MsgBoxResult::Ok; });
    Set_ListData();
    MdbPath = QString::fromLocal8Bit(argv[2]);
    Syusi_MiseDetail w(nullptr);
    w.MiseDetailMiseCd = QString::fromLocal8Bit(argv[3]);
    w.Form_Load();
    w.show();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300) app.processEvents(QEventLoop::AllEvents, 10);
    w.grab();  // every visible cell drawn
    // The high-water mark of this process's own memory: getrusage's maximum would carry
    // the size of the parent at the fork over the exec.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) std::printf("%ld\n", line.mid(6).trimmed().split(' ').value(0).toLong());
    return 0;
}

long childPeakKb(const QString& path, const QString& shop) {
    QProcess p;
    p.start(g_program, {QString::fromLatin1(kChild), path, shop});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return -1;
    return p.readAllStandardOutput().trimmed().toLong();
}

void printMemory() {
    const QString path = sampleDbFile(1000000);
    if (path.isEmpty()) return;
    const QString shop = busiestShop(path);
    // "99998" names no shop: the same window, empty.
    const long empty = childPeakKb(path, QStringLiteral("99998"));
    const long full = childPeakKb(path, shop);
    // The kernel counts in KiB; both units are printed, as the goal is set in MB (10^6 bytes).
    const auto mib = [](long kib) { return kib / 1024.0; };
    const auto mb = [](long kib) { return kib * 1024.0 / 1e6; };
    std::printf("\npeak RSS at 10^6, shop %s: empty list %.1f MiB (%.1f MB), full list %.1f MiB (%.1f MB), "
                "above empty %.1f MiB (%.1f MB)\n",
                qPrintable(shop), mib(empty), mb(empty), mib(full), mb(full), mib(full - empty), mb(full - empty));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 4 && std::strcmp(argv[1], kChild) == 0) return runChild(argc, argv);
    g_program = QString::fromLocal8Bit(argv[0]);
    const int rc = RunFillVsSql(argc, argv, registerAll);
    if (qEnvironmentVariableIsEmpty("TAVO_SKIP_MEMORY")) printMemory();
    return rc;
}
