/*
 * Runs the helper program, returns its first output line, and later kills it with SIGKILL and
 * waits for it to end.
 */
#include "reliability/ChildProcess.h"

#include <gtest/gtest.h>
#include <csignal>

QString childProgram() { return QStringLiteral(TAVO_RELIABILITY_CHILD); }

QByteArray startChild(QProcess& p, const QStringList& args) {
    p.setProgram(childProgram());
    p.setArguments(args);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start();
    EXPECT_TRUE(p.waitForStarted(10000)) << p.errorString().toStdString();
    while (!p.canReadLine() && p.state() == QProcess::Running) p.waitForReadyRead(10000);
    // A child that exits before writing a full line ends the loop, and whatever is buffered,
    // perhaps nothing, comes back.
    return p.readLine();
}

void killChild(QProcess& p) {
    if (p.state() == QProcess::Running) ::kill(pid_t(p.processId()), SIGKILL);
    p.waitForFinished(10000);
}
