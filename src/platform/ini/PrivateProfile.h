#pragma once
// A private-profile (INI) file: "[section]" lines followed by "key=value" lines.
// Sections and keys are matched without regard to case; the first match wins.
//
// The file is handled as bytes: a line the caller does not write stays byte for byte as
// it was (comments, other programs' sections in whatever encoding they use, line
// endings); only the lines written are encoded, as UTF-8. That is also why this is not
// QSettings, which escapes values and reorders the file.
//
// Only a regular file is read (a link to one is followed), and only its first
// kMaxFileBytes: a pipe, a device or a folder under the file's name must not hang or
// exhaust the program, and no settings file of ours comes near that size.

#include <QByteArray>
#include <QList>
#include <QString>

namespace PrivateProfile {

inline constexpr qint64 kMaxFileBytes = qint64(1) << 20;

class File {
public:
    enum class State {
        Missing,     // no file: every key reads as its default; saving creates the file
        Read,        // read whole
        Cut,         // larger than the limit: only its lines within the limit were read
        Unreadable,  // not a regular file, or it could not be opened or read
    };

    // Reads the file at `path` once; never blocks on what is not a regular file.
    static File load(const QString& path, qint64 maxBytes = kMaxFileBytes);
    State state() const { return m_state; }

    // The value of `key` in `section`, with blanks around it and one pair of enclosing
    // quotes removed; `def` when the section or the key is missing. The result is cut to
    // at most `size` - 1 bytes of UTF-8, on a whole character (a fixed buffer of `size`
    // bytes holding the text and its end mark).
    QString read(const QString& section, const QString& key, const QString& def, int size) const;

    // Sets `key` in `section` to `value` in memory, adding the key or the section when
    // missing; a key that is there keeps its line, of which only the value changes. False,
    // and nothing changed, when a name or the value would break the file's line structure
    // (line breaks, "]" in a section name, "=" in a key, an empty name).
    bool set(const QString& section, const QString& key, const QString& value);

    // Writes the lines to `path` whole: a new file takes the old one's place once it is
    // completely written (a link is followed to the file it names). False, and the file
    // as it was, when the file was not read whole (what was not read would be lost), when
    // the lines have grown past the limit of a reading (the next reading would cut them),
    // when it is no regular file, may not be written (read-only) or has other names (hard
    // links, which a new file would part from it), or when its folder takes no new file or
    // the writing fails (a full disk). New files that killed saves left are removed.
    bool save(const QString& path) const;

private:
    struct Line {
        QByteArray text;
        QByteArray ending;  // "\n", "\r\n" or "" for a last line without one
    };
    QList<Line> m_lines;
    State m_state = State::Missing;
    qint64 m_maxBytes = kMaxFileBytes;
};

// One key read from the file at `path` (File::load and File::read).
QString read(const QString& section, const QString& key, const QString& def, int size,
             const QString& path);

// One key written to the file at `path` (File::load, File::set and File::save).
bool write(const QString& section, const QString& key, const QString& value,
           const QString& path);

}  // namespace PrivateProfile
