#pragma once
// A private-profile (INI) file: "[section]" lines followed by "key=value" lines, UTF-8.
// Sections and keys are matched without regard to case; the first match wins. Every line
// the caller does not write is kept as it was (comments, other sections, line endings),
// which is why this is not QSettings: QSettings escapes values and reorders the file.

#include <QString>

namespace PrivateProfile {

// The value of `key` in `section`, with blanks around it and one pair of enclosing
// quotes removed; `def` when the file, the section or the key is missing or the file
// cannot be read. The result is cut to at most `size` - 1 bytes of UTF-8, on a whole
// character (a fixed buffer of `size` bytes holding the text and its end mark).
QString read(const QString& section, const QString& key, const QString& def, int size,
             const QString& path);

// Sets `key` in `section` to `value`, adding the key, the section or the file when they
// are missing. The file is replaced only once the new content is completely written.
// False when nothing was written: the file or its folder cannot be written, or a name or
// the value would break the file's line structure (line breaks, "]" in a section name,
// "=" in a key, an empty name).
bool write(const QString& section, const QString& key, const QString& value,
           const QString& path);

}  // namespace PrivateProfile
