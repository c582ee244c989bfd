// The query window's upper box: a statement typed in the dialect, translated, run under the
// typed-statement limits on a reading connection and listed in the grid, next to the same
// SELECT run plainly (every value read in its stored type), on the samples of 10^5 and 10^6 records
// (support/FillVsSql.h). Timed is what the user waits for after pressing "発行".
//   whole:  every column of every record;
//   terms:  the dialect's arithmetic and functions over every record (a fraction, a date
//           written as text joined with a difference, a weekday name), against the
//           SQLite an expert writes for the same values.
#include "utility/Utility_Sql.h"
#include "support/FillVsSql.h"

#include <QLineEdit>

namespace {

void addStatement(const char* name, const char* typed, const char* plain) {
    AddFillVsSql<Utility_Sql>(
        name,
        [](const QString&) {
            auto w = std::make_unique<Utility_Sql>(nullptr);
            w->Form_Load();
            return w;
        },
        [plain](const QString&) { return std::vector<PlainSql>{{QString::fromUtf8(plain)}}; },
        [typed](Utility_Sql& w) {
            w.Txt_Sql->setText(QString::fromUtf8(typed));
            w.Cmd_Try_Click();
        });
}

void registerAll() {
    addStatement("Utility_Sql_whole", "SELECT * FROM MainTbl", "SELECT * FROM MainTbl");
    addStatement("Utility_Sql_terms",
                 "SELECT KanriNo, Kaisyu / Tousi, Str(WorkDate) & ' ' & Kaisyu - Tousi, Format(WorkDate, 'aaa') "
                 "FROM MainTbl WHERE year(WorkDate) >= '2000'",
                 "SELECT KanriNo, CAST(Kaisyu AS REAL) / Tousi, "
                 "replace(substr(WorkDate, 1, 10), '-', '/') || ' ' || (Kaisyu - Tousi), "
                 "substr('日月火水木金土', 1 + strftime('%w', WorkDate), 1) "
                 "FROM MainTbl WHERE WorkDate >= '2000-01-01 00:00:00'");
}

}  // namespace

int main(int argc, char** argv) { return RunFillVsSql(argc, argv, registerAll); }
