// The memory that statements typed into the three boxes take: the query window's upper and
// lower box and the query chart window, over the sample of 10^5 records. Each case runs as a
// child process of its own (this program started again): the window is opened and shown,
// the text is put into its box (set there as the program sets a text, or pasted with Ctrl+V
// from the clipboard, which then lets it go), a character is typed in the middle of it and
// taken back (in a full box one is taken back and typed again), the statement is run with
// the box's button, and the window is closed as its close button closes it. The child
// reports the length of the text made and of the text the box kept (a box holds one
// character more than the longest statement, and cuts a longer text there), its resident
// memory before the text was made (VmRSS), its peak from then until the box has shown the
// text and to the closing (VmHWM), the box's own share of the first (its peak above what the
// program held once the text was made, counted afresh from there), the time a key takes
// (each key followed by the box's repainting), its resident memory after the closing, the
// messages it showed and the time from the press to the last message.
//
// The texts: `SELECT Count(*) FROM MainTbl WHERE KanriNo IN (1,2,...,n)` with n of 4,000,000
// and 8,000,000 (31 and 63 MB), set and pasted; one just under the dialect's limit of 64,000
// characters (in the lower box an UPDATE of the same list, which it runs), and the endless
// sorted statement, which meets the memory cap; then, over the sample of 10^6 records, a
// whole book listed in the upper box and charted, to see what the window gives back when it
// closes.
//
// Run as `build/bench_query_memory`; TAVO_SAMPLE_DIR as for the other benchmarks. The lower
// box writes to a copy of the sample.
#include "main_window/main.h"
#include "platform/db/StatementGuard.h"
#include "platform/dialect/JetSql.h"
#include "platform/ui/ChartControl.h"
#include "platform/ui/MsgBox.h"
#include "store/Globals.h"
#include "support/SampleCache.h"
#include "utility/Utility_Chart.h"
#include "utility/Utility_Sql.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const char* const kChild = "--typed";

qint64 statusKb(const char* key) {
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// `head` followed by "(1,2,...,n)"; `length` > 0 fills the list up to that many characters.
QString withList(const QString& head, qint64 n, qsizetype length = 0) {
    QString text;
    text.reserve(length > 0 ? length : head.size() + 8 * n + 2);
    text += head + "(1";
    for (qint64 k = 2; length > 0 ? text.size() + 12 < length : k <= n; ++k) {
        text += u',';
        text += QString::number(k);
    }
    if (length > 0) text += QString(length - 1 - text.size(), u' ');
    return text + u')';
}

QString textOf(const QString& which, const QString& box) {
    const QString select = QStringLiteral("SELECT Count(*) FROM MainTbl WHERE KanriNo IN ");
    if (which == "31MB") return withList(select, 4000000);
    if (which == "63MB") return withList(select, 8000000);
    if (which == "whole")
        return box == "chart" ? QStringLiteral("SELECT KanriNo, Syusi FROM MainTbl") : QStringLiteral("SELECT * FROM MainTbl");
    if (which == "under")
        return withList(box == "lower" ? QStringLiteral("UPDATE MainTbl SET Comment = Comment WHERE KanriNo IN ") : select, 0,
                        kMaxStatementChars - 1000);
    return QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c ORDER BY x DESC");
}

// Counts the peak (VmHWM) afresh from now.
bool resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The child: one box, one text.
int runChild(int argc, char** argv) {
    QApplication app(argc, argv);
    PrepareApplication();
    const QString box = QString::fromLocal8Bit(argv[2]), which = QString::fromLocal8Bit(argv[3]);
    const bool pasted = which.endsWith(QLatin1String("-pasted"));
    MdbPath = QString::fromLocal8Bit(argv[4]);
    QStringList shown;
    QElapsedTimer clock;
    qint64 lastMessage = 0;
    setMsgBoxHook([&](const QString& prompt, int, const QString&) {
        shown << prompt;
        lastMessage = clock.elapsed();
        return MsgBoxResult::Ok;
    });
    std::unique_ptr<QDialog> window;
    QLineEdit* typedInto = nullptr;
    QPushButton *run = nullptr, *close = nullptr;
    if (box == "chart") {
        auto* w = new Utility_Chart(nullptr);
        window.reset(w);
        w->Form_Load();
        typedInto = w->Txt_Sql;
        run = w->Cmd_Try;
        close = w->Cmd_Close;
    } else {
        auto* w = new Utility_Sql(nullptr);
        window.reset(w);
        w->Form_Load();
        typedInto = box == "lower" ? w->Txt_Sql2 : w->Txt_Sql;
        run = box == "lower" ? w->Cmd_Try2 : w->Cmd_Try;
        close = w->Cmd_Close;
    }
    window->show();
    settle(300);
    const qint64 before = statusKb("VmRSS:");
    if (!resetPeak()) return 1;
    qsizetype typedChars = 0;
    qint64 typed = 0, boxShare = 0;
    {
        const QString text = textOf(pasted ? which.chopped(7) : which, box);
        typedChars = text.size();
        // The box's own share: its peak counted afresh once the text is made, above what the
        // program held with the text.
        const qint64 made = statusKb("VmRSS:");
        typed = statusKb("VmHWM:");
        if (!resetPeak()) return 1;
        if (pasted) {
            // Pasted with the key, from a clipboard that then lets the text go.
            QGuiApplication::clipboard()->setText(text);
            QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
            QApplication::sendEvent(typedInto, &paste);
            QGuiApplication::clipboard()->clear();
        } else {
            typedInto->setText(text);
        }
        settle(100);  // the box shows the text
        boxShare = statusKb("VmHWM:") - made;
    }
    typed = std::max(typed, statusKb("VmHWM:"));
    const qsizetype kept = typedInto->text().size();
    // A character typed in the middle of the text and taken back, each shown at once; in a
    // full box the character before the cursor is taken back and typed again.
    const int middle = int(typedInto->text().size() / 2);
    const QString again = typedInto->text().mid(middle - 1, 1);
    const bool full = typedInto->text().size() >= typedInto->maxLength();
    const auto press = [typedInto](int key, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(typedInto, &e);
        typedInto->repaint();
    };
    typedInto->setCursorPosition(middle);
    QElapsedTimer keys;
    keys.start();
    if (full) {
        press(Qt::Key_Backspace, QString());
        press(Qt::Key_unknown, again);
    } else {
        press(Qt::Key_X, QStringLiteral("x"));
        press(Qt::Key_Backspace, QString());
    }
    const double keyMs = keys.nsecsElapsed() / 2e6;
    clock.start();
    run->click();
    const qint64 ran = lastMessage > 0 ? lastMessage : clock.elapsed();
    settle(100);
    close->click();
    window.reset();
    settle(300);
    std::printf("%s\t%s\t%lld\t%lld\t%lld\t%lld\t%lld\t%.1f\t%lld\t%lld\t%lld\t%s\n", qPrintable(box), qPrintable(which),
                qlonglong(typedChars), qlonglong(kept), qlonglong(before), qlonglong(typed), qlonglong(boxShare), keyMs,
                qlonglong(std::max(typed, statusKb("VmHWM:"))),
                qlonglong(statusKb("VmRSS:")), qlonglong(ran), qPrintable(shown.join(QStringLiteral(" / "))));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 5 && std::strcmp(argv[1], kChild) == 0) return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("Tavo.mdb")), large = sampleDbFile(1000000);
    if (large.isEmpty() || !copySampleDb(100000, copy)) return 1;
    std::printf("box\ttext\tchars\tkept\tbefore kB\tpeak typed kB\tbox kB\tkey ms\tpeak kB\tafter close kB\tms\tmessages\n");
    const char* const cases[][2] = {
        {"upper", "31MB"},        {"lower", "31MB"},        {"chart", "31MB"},        {"upper", "63MB"},
        {"lower", "63MB"},        {"chart", "63MB"},        {"upper", "31MB-pasted"}, {"lower", "31MB-pasted"},
        {"chart", "31MB-pasted"}, {"upper", "63MB-pasted"}, {"lower", "63MB-pasted"}, {"chart", "63MB-pasted"},
        {"upper", "under"},       {"lower", "under"},       {"chart", "under"},       {"upper", "endless"},
        {"chart", "endless"},     {"upper", "whole"},       {"chart", "whole"},
    };
    for (const auto& [box, which] : cases) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QString::fromLocal8Bit(argv[0]), {QString::fromLatin1(kChild), QString::fromLatin1(box),
                                                   QString::fromLatin1(which),
                                                   std::strcmp(which, "whole") == 0 ? large : copy});
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            std::printf("%s\t%s\tfailed\n", box, which);
            continue;
        }
        std::printf("%s", p.readAllStandardOutput().constData());
        std::fflush(stdout);
    }
    return 0;
}
