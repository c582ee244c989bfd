#pragma once
// Every window of the program as the reliability tests open it: made, handed what its
// opener hands it, and loaded on the database "Tavo.mdb" of a folder. Adding a window to
// the random-input and bad-database tests is one line of the table in WindowTable.cpp.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

struct WindowSpec {
    const char* name;
    // Makes the window on `folder`/Tavo.mdb (settings in `folder`/Tavo.ini) and runs its load step.
    std::function<std::unique_ptr<QWidget>(const QString& folder)> open;
    // Buttons (object names) every press of which answers with a message, done or refused:
    // the save first, then the delete.
    QStringList answering;
    // Buttons the tests do not press: ending the program, replacing the database.
    QStringList skipped;
    // What the load step says when the database cannot be read (nothing for most windows;
    // the reports name their failed fill).
    QString unreadableOnLoad = {};
    // One entry that the window's checks accept, input by input (a tick box takes "1" to
    // be ticked), so that its save reaches the file; empty for windows that save nothing.
    std::vector<std::pair<QString, QString>> entry = {};
    // What its load step may say of a file that can be read but not written (the event
    // search writes its matches into the file before it lists them).
    QStringList readOnlyOnLoad = {};
    // A file of the program folder that the window writes on the user's request (the
    // settings file of the list-order settings); every other file stays as it was.
    QString writes = {};
};

// Types `spec.entry` into the window (support/InputDriver.h; a tick box is ticked by "1").
void typeEntry(QWidget* window, const WindowSpec& spec);

const std::vector<WindowSpec>& allWindows();

// For test names and failure messages: the window's name.
std::string windowName(const WindowSpec& w);
inline void PrintTo(const WindowSpec& w, std::ostream* os) { *os << w.name; }

// Fills a new database with a few rows of every kind that the windows' hand-overs name:
// shop and model "00001", play record 1 on 2005/1/3, an area, a maker and an event.
void fillSample(const QString& dbPath);
