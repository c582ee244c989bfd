#pragma once
// Starting and killing the second program of the reliability tests (child/reliability_child.cpp).

#include <QByteArray>
#include <QProcess>
#include <QStringList>

// The helper program's path.
QString childProgram();
// Starts the child with `args` and waits for its first line (it is then at work); returns it.
QByteArray startChild(QProcess& p, const QStringList& args);
// Kills the child with SIGKILL (no chance to finish what it does) and reaps it.
void killChild(QProcess& p);
