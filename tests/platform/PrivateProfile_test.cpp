/*
 * Checks the ini-style profile helpers. Read finds a key case-insensitively in the first matching
 * section only, strips outer quotes and surrounding spaces, and otherwise returns the default.
 * Write edits the file in place, adds missing keys and sections, and refuses text that would break
 * the line format.
 */
#include "platform/ini/PrivateProfile.h"
#include "support/TempMdb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(PrivateProfile, ReadFindsTheFirstMatchAndFallsBackToTheDefault) {
    TempMdb dir;
    const QString ini = dir.file("a.ini");
    // The sample holds a key before any section, a line starting with ';', a line with no '=', and
    // a second section whose name differs only in case.
    writeFileBytes(ini, "top=0\n[S]\nk = \" quoted \" \n;c=1\nnoequals\n[s]\nk=second\nz=last");
    struct Case { const char *section, *key, *def; const char* value; };
    const Case cases[] = {
        {"s", "K", "d", " quoted "}, {"S", "z", "d", "d"},  // only the first section counts
        {"S", ";c", "d", "d"},       {"S", "top", "d", "d"},
        {"T", "k", "d", "d"},        {"", "top", "d", "d"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrivateProfile::read(c.section, c.key, c.def, 64, ini), c.value) << c.section << "." << c.key;
    EXPECT_EQ(PrivateProfile::read("S", "k", "d", 64, dir.file("missing.ini")), "d");
    EXPECT_EQ(PrivateProfile::read("S", "k", "d", 64, dir.dir()), "d");  // a folder
    // Reading a missing file must not create it.
    EXPECT_FALSE(QFile::exists(dir.file("missing.ini")));
}

TEST(PrivateProfile, ReadCutsToTheBufferOnWholeCharacters) {
    TempMdb dir;
    const QString ini = dir.file("a.ini");
    const QString wide(30, QChar(0x3042));  // three bytes each in UTF-8
    ASSERT_TRUE(PrivateProfile::write("S", "k", wide, ini));
    // A 64-byte buffer keeps 63 bytes for text, which is 21 three-byte characters.
    EXPECT_EQ(PrivateProfile::read("S", "k", "", 64, ini), wide.left(21));  // 63 bytes
    // Five bytes leave room for four, so only one whole character fits; the second would need six.
    EXPECT_EQ(PrivateProfile::read("S", "k", "", 5, ini), wide.left(1));
    EXPECT_EQ(PrivateProfile::read("S", "k", "", 0, ini), "");
}

TEST(PrivateProfile, WriteAddsWhatIsMissingAndKeepsLineEndings) {
    TempMdb dir;
    const QString ini = dir.file("a.ini");
    writeFileBytes(ini, "[A]\r\nx=1\r\n\r\n[B]\r\ny=2");
    ASSERT_TRUE(PrivateProfile::write("a", "new", "v", ini));
    ASSERT_TRUE(PrivateProfile::write("b", "Y", "3", ini));
    ASSERT_TRUE(PrivateProfile::write("C", "z", "", ini));
    // The new key goes after the section's last entry, ahead of the blank line, and the
    // unterminated last line gains the file's CRLF.
    EXPECT_EQ(readFileBytes(ini), "[A]\r\nx=1\r\nnew=v\r\n\r\n[B]\r\ny=3\r\n[C]\r\nz=\r\n");  // the key keeps its spelling

    const QString fresh = dir.file("fresh.ini");
    ASSERT_TRUE(PrivateProfile::write("S", "k", "v", fresh));
    // A file that did not exist is written with plain newlines.
    EXPECT_EQ(readFileBytes(fresh), "[S]\nk=v\n");
}

TEST(PrivateProfile, WriteRefusesWhatWouldBreakTheFile) {
    TempMdb dir;
    const QString ini = dir.file("a.ini");
    writeFileBytes(ini, "[S]\nk=v\n");
    struct Case { const char *section, *key, *value; };
    const Case cases[] = {{"S", "k", "a\nb"}, {"S", "k", "a\rb"}, {"S\n", "k", "v"}, {"S]", "k", "v"},
                          {"S", "k=", "v"},   {"", "k", "v"},     {"S", " ", "v"}};
    for (const Case& c : cases)
        EXPECT_FALSE(PrivateProfile::write(c.section, c.key, c.value, ini)) << c.section << c.key << c.value;
    // Every refused write leaves the file untouched.
    EXPECT_EQ(readFileBytes(ini), "[S]\nk=v\n");
    // Writes to a missing folder, to a folder itself or to an empty path also fail.
    EXPECT_FALSE(PrivateProfile::write("S", "k", "v", dir.file("missing/a.ini")));
    EXPECT_FALSE(PrivateProfile::write("S", "k", "v", dir.dir()));
    EXPECT_FALSE(PrivateProfile::write("S", "k", "v", ""));
}
