#include "platform/ini/PrivateProfile.h"

#include "platform/app/WholeFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateProfile {
namespace {

// Reads at most `limit` bytes of the regular file at `path` into `bytes`; `more` tells
// whether the file went on past them. Whatever is not a regular file is refused before it
// is opened (opening a pipe waits for a writer, a device may have effects of its own),
// and again after, in case the name was replaced in between.
File::State readRegularFile(const QString& path, qint64 limit, QByteArray& bytes, bool& more) {
    bytes.clear();
    more = false;
    const QByteArray name = QFile::encodeName(path);
    struct stat before {};
    if (::stat(name.constData(), &before) != 0)
        return errno == ENOENT || errno == ENOTDIR ? File::State::Missing : File::State::Unreadable;
    if (!S_ISREG(before.st_mode)) return File::State::Unreadable;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? File::State::Missing : File::State::Unreadable;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return File::State::Unreadable;
    }
    // One byte past the limit tells a file that goes on from one that ends there.
    bool failed = false;
    char chunk[64 * 1024];
    while (bytes.size() <= limit) {
        const qint64 want = std::min<qint64>(qint64(sizeof chunk), limit + 1 - bytes.size());
        const ssize_t n = ::read(fd, chunk, size_t(want));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        bytes.append(chunk, n);
    }
    ::close(fd);
    if (failed) {
        bytes.clear();
        return File::State::Unreadable;
    }
    if (bytes.size() > limit) {
        more = true;
        bytes.resize(limit);
    }
    return File::State::Read;
}

// The section name of a "[name]" line, or a null array for any other line.
QByteArray sectionName(const QByteArray& line) {
    const QByteArray t = line.trimmed();
    if (!t.startsWith('[')) return QByteArray();
    qsizetype close = t.indexOf(']');
    if (close < 0) close = t.size();
    const QByteArray name = t.mid(1, close - 1).trimmed();
    return name.isNull() ? QByteArray("") : name;
}

bool sameName(const QByteArray& inFile, const QString& wanted) {
    return QString::compare(QString::fromUtf8(inFile), wanted.trimmed(), Qt::CaseInsensitive) == 0;
}

// The key of a "key=value" line (null when the line has none).
QByteArray keyOf(const QByteArray& line) {
    const qsizetype eq = line.indexOf('=');
    if (eq < 0) return QByteArray();
    const QByteArray k = line.left(eq).trimmed();
    if (k.startsWith(';')) return QByteArray();  // a comment
    return k.isNull() ? QByteArray("") : k;
}

// At most size - 1 bytes, never ending inside a character of UTF-8.
QByteArray cutToBytes(const QByteArray& v, int size) {
    if (size <= 0) return QByteArray();
    qsizetype n = std::min(v.size(), qsizetype(size - 1));
    if (n < v.size())
        while (n > 0 && (uchar(v[n]) & 0xC0) == 0x80) --n;
    return v.left(n);
}

// The blanks that trimming a line removes.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

bool hasLineBreak(const QString& s) { return s.contains(u'\n') || s.contains(u'\r'); }

}  // namespace

File File::load(const QString& path, qint64 maxBytes) {
    File f;
    f.m_maxBytes = maxBytes;
    if (path.isEmpty()) {
        f.m_state = State::Unreadable;
        return f;
    }
    QByteArray all;
    bool more = false;
    f.m_state = readRegularFile(path, maxBytes, all, more);
    if (f.m_state != State::Read) return f;
    if (more) {
        // The line the limit cuts through is not read: a key on it would read cut short.
        all.truncate(all.lastIndexOf('\n') + 1);
        f.m_state = State::Cut;
    }
    qsizetype pos = 0;
    while (pos < all.size()) {
        const qsizetype nl = all.indexOf('\n', pos);
        Line l;
        if (nl < 0) {
            l.text = all.mid(pos);
            pos = all.size();
        } else {
            l.text = all.mid(pos, nl - pos);
            l.ending = "\n";
            if (l.text.endsWith('\r')) {
                l.text.chop(1);
                l.ending = "\r\n";
            }
            pos = nl + 1;
        }
        f.m_lines.push_back(l);
    }
    return f;
}

QString File::read(const QString& section, const QString& key, const QString& def, int size) const {
    bool inSection = false;
    for (const Line& l : m_lines) {
        const QByteArray name = sectionName(l.text);
        if (!name.isNull()) {
            // Only the first section of the name counts.
            if (inSection) break;
            inSection = sameName(name, section);
            continue;
        }
        if (!inSection) continue;
        const QByteArray k = keyOf(l.text);
        if (k.isNull() || !sameName(k, key)) continue;
        QByteArray v = l.text.mid(l.text.indexOf('=') + 1).trimmed();
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        return QString::fromUtf8(cutToBytes(v, size));
    }
    return QString::fromUtf8(cutToBytes(def.toUtf8(), size));
}

bool File::set(const QString& section, const QString& key, const QString& value) {
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty()) return false;
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) return false;
    if (section.contains(u']') || key.contains(u'=') || key.trimmed().startsWith(u';')) return false;

    QByteArray eol = "\n";
    for (const Line& l : m_lines)
        if (!l.ending.isEmpty()) {
            eol = l.ending;
            break;
        }
    const QByteArray entry = key.trimmed().toUtf8() + '=' + value.toUtf8();

    // The first section of the name: its "[name]" line and the line after its last one.
    qsizetype first = -1, end = m_lines.size();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QByteArray name = sectionName(m_lines[i].text);
        if (name.isNull()) continue;
        if (first >= 0) {
            end = i;
            break;
        }
        if (sameName(name, section)) first = i;
    }
    if (first < 0) {
        if (!m_lines.isEmpty() && m_lines.back().ending.isEmpty()) m_lines.back().ending = eol;
        m_lines.push_back(Line{'[' + section.trimmed().toUtf8() + ']', eol});
        m_lines.push_back(Line{entry, eol});
        return true;
    }
    qsizetype last = first;  // the last line of the section that is not blank
    for (qsizetype i = first + 1; i < end; ++i) {
        if (!m_lines[i].text.trimmed().isEmpty()) last = i;
        const QByteArray k = keyOf(m_lines[i].text);
        if (!k.isNull() && sameName(k, key)) {
            // Only the value changes: the key as the file spells it and the blanks around
            // the value stay.
            QByteArray& line = m_lines[i].text;
            qsizetype from = line.indexOf('=') + 1;
            while (from < line.size() && isBlank(line[from])) ++from;
            qsizetype to = line.size();
            while (to > from && isBlank(line[to - 1])) --to;
            line = line.left(from) + value.toUtf8() + line.mid(to);
            return true;
        }
    }
    if (m_lines[last].ending.isEmpty()) m_lines[last].ending = eol;
    m_lines.insert(last + 1, Line{entry, eol});
    return true;
}

bool File::save(const QString& path) const {
    if (path.isEmpty() || (m_state != State::Read && m_state != State::Missing)) return false;
    QByteArray all;
    for (const Line& l : m_lines) all += l.text + l.ending;
    // What the next reading would cut is not written: the lines past the limit would be
    // lost to every later save.
    if (all.size() > m_maxBytes) return false;
    // Replaced whole or not at all: a full disk or a folder that takes no new file leaves
    // the old file as it was, and a file with other names is not parted from them.
    return WholeFile::Replace(path, all) == WholeFile::Outcome::Written;
}

QString read(const QString& section, const QString& key, const QString& def, int size,
             const QString& path) {
    return File::load(path).read(section, key, def, size);
}

bool write(const QString& section, const QString& key, const QString& value,
           const QString& path) {
    File f = File::load(path);
    return f.set(section, key, value) && f.save(path);
}

}  // namespace PrivateProfile
