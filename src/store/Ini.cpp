#include "store/Ini.h"

#include "platform/app/WholeFile.h"
#include "platform/ini/PrivateProfile.h"
#include "store/ColumnValues.h"
#include "store/Globals.h"
#include "store/SharedRoutines.h"

namespace {

const QString kSection = QStringLiteral("Tavo");

struct Setting {
    const char* key;
    QString* value;
};

const Setting kSettings[] = {
    {"MiseOrder", &MiseOrder},
    {"KisyuOrder", &KisyuOrder},
    {"AreaOrder", &AreaOrder},
    {"MakerOrder", &MakerOrder},
};

}  // namespace

void Read_Ini() {
    // The start clears what saves killed half way left beside the file (a save of another
    // copy that is running now keeps its own).
    WholeFile::RemoveLeftovers(IniPath);
    // The file is read once and the four keys taken from what was read.
    const PrivateProfile::File file = PrivateProfile::File::load(IniPath);
    // A 64-byte buffer: at most 63 bytes of each value are kept. Blanks of either width
    // around a value are blanks, as the save trims them (a hand-edited file may hold them).
    for (const Setting& s : kSettings)
        *s.value = TrimBlanks(Cut_Null(file.read(kSection, QLatin1String(s.key), QString(), 64)));
}

bool Write_Ini() {
    // All four in one rewrite of the file: either the file holds them all or it is as it was.
    PrivateProfile::File file = PrivateProfile::File::load(IniPath);
    for (const Setting& s : kSettings)
        if (!file.set(kSection, QLatin1String(s.key), TrimBlanks(*s.value))) return false;
    return file.save(IniPath);
}
