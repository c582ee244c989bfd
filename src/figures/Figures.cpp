#include "figures/Figures.h"

#include "platform/db/DateText.h"
#include "platform/db/Db.h"
#include "store/SharedRoutines.h"

#include <QHash>
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Figures {

namespace {

// The rule, on a day's exact balance: above 0 won, below 0 lost, 0 or none neither.
void countDay(const std::optional<Currency>& day, Days& days) {
    if (!day) return;
    if (day->sign() > 0) ++days.win;
    else if (day->sign() < 0) ++days.loss;
}

// Gathers balances per row and date, then per row its balance and days. A row's balances
// mostly come in date order, so a balance usually adds to the row's last date or starts
// a new one; a row whose dates came out of order is put in order at the end.
class DayTally {
public:
    quint32 addRow() {
        m_rows.emplace_back();
        return quint32(m_rows.size() - 1);
    }

    // A balance of row `row` on the date numbered `date` (equal dates, equal numbers).
    bool add(quint32 row, qint64 date, const std::optional<Currency>& amount) {
        RowDays& r = m_rows[row];
        if (r.dates.empty() || r.dates.back().date != date) {
            if (!r.dates.empty() && date < r.dates.back().date) r.ordered = false;
            r.dates.push_back({date, {}});
        }
        return r.dates.back().sum.add(amount);
    }

    // The number of a stored date: its six numbers in one for a date of the usual form,
    // -1 for none, and for any other text a number of its own below that.
    qint64 dateNumber(const Stmt& q, int col) {
        if (q.isNull(col)) return -1;
        const QByteArrayView text = q.utf8(col);
        int f[6];
        if (DateText::fields(text, f))
            return ((((qint64(f[0]) * 100 + f[1]) * 100 + f[2]) * 100 + f[3]) * 100 + f[4]) * 100 + f[5];
        const auto [it, added] =
            m_otherDates.try_emplace(std::string(text.data(), size_t(text.size())), -2 - qint64(m_otherDates.size()));
        return it->second;
    }

    // Each row's balance and days into the table's rows of the same numbers.
    bool finish(Table& t) {
        for (size_t i = 0; i < m_rows.size(); ++i) {
            std::vector<Dated>& dates = m_rows[i].dates;
            if (!m_rows[i].ordered) {
                // Balances of one date met apart are summed into one day.
                std::stable_sort(dates.begin(), dates.end(), [](const Dated& a, const Dated& b) { return a.date < b.date; });
                size_t out = 0;
                for (size_t k = 0; k < dates.size(); ++k) {
                    if (out > 0 && dates[out - 1].date == dates[k].date) {
                        if (!dates[out - 1].sum.add(dates[k].sum.result())) return false;
                    } else {
                        dates[out++] = dates[k];
                    }
                }
                dates.resize(out);
            }
            CurrencySum balance;
            Row& row = t[i];
            for (const Dated& d : dates) {
                const std::optional<Currency> day = d.sum.result();
                if (!balance.add(day)) return false;
                countDay(day, row.days);
            }
            row.balance = balance.result();
        }
        return true;
    }

private:
    // Packed, as there is one per day of every row.
#pragma pack(push, 1)
    struct Dated {
        qint64 date;
        CurrencySum sum;
    };
#pragma pack(pop)
    struct RowDays {
        std::vector<Dated> dates;
        bool ordered = true;
    };
    std::vector<RowDays> m_rows;
    std::unordered_map<std::string, qint64> m_otherDates;
};

// Codes looked up by their bytes as the database hands them over.
struct Bytes {
    size_t operator()(std::string_view v) const { return std::hash<std::string_view>()(v); }
    using is_transparent = void;
};

}  // namespace

std::optional<Table> TableOfDays(Stmt& q, const QStringList& keys) {
    if (!q.ok()) return std::nullopt;
    DayTally tally;
    Table t(size_t(keys.size()));
    std::unordered_map<std::string, quint32, Bytes, std::equal_to<>> rowOf;
    for (int i = 0; i < keys.size(); ++i) {
        t[size_t(i)].key = keys[i];
        rowOf.emplace(keys[i].toStdString(), tally.addRow());
    }
    // Every result row is a date of its own; dates of one key mostly follow each other.
    qint64 date = 0;
    std::optional<quint32> lastRow;
    std::string lastKey;
    std::optional<Currency> amount;
    while (q.next()) {
        ++date;
        if (q.isNull(0)) continue;
        const QByteArrayView v = q.utf8(0);
        const std::string_view key(v.data(), size_t(v.size()));
        if (!lastRow || key != lastKey) {
            const auto it = rowOf.find(key);
            lastKey.assign(key);
            lastRow = it == rowOf.end() ? std::optional<quint32>() : std::optional<quint32>(it->second);
            if (!lastRow) {
                lastKey.clear();
                continue;
            }
        }
        if (!ReadCurrencySum(q, 1, amount) || !tally.add(*lastRow, date, amount)) return std::nullopt;
    }
    if (q.failed() || !tally.finish(t)) return std::nullopt;
    return t;
}

std::optional<Table> TableOfRecords(Stmt& q) {
    if (!q.ok()) return std::nullopt;
    DayTally tally;
    Table t;
    std::unordered_map<std::string, quint32, Bytes, std::equal_to<>> rowOf;
    std::vector<std::string> codes;  // of the rows, as met ("" for the row without a key)
    std::optional<quint32> nullRow;
    quint32 last = 0;
    std::optional<Currency> amount;
    while (q.next()) {
        quint32 r;
        if (q.isNull(0)) {
            if (!nullRow) {
                nullRow = tally.addRow();
                t.emplace_back();
                codes.emplace_back();
            }
            r = *nullRow;
        } else {
            const QByteArrayView v = q.utf8(0);
            const std::string_view code(v.data(), size_t(v.size()));
            if (!t.empty() && last != nullRow && codes[last] == code) {
                r = last;  // the records of one entry often come together
            } else if (const auto it = rowOf.find(code); it != rowOf.end()) {
                r = it->second;
            } else {
                r = tally.addRow();
                t.emplace_back();
                t.back().key = QString::fromUtf8(v);
                codes.emplace_back(code);
                rowOf.emplace(std::string(code), r);
            }
        }
        last = r;
        if (!ReadCurrency(q, 2, amount) || !tally.add(r, tally.dateNumber(q, 1), amount)) return std::nullopt;
    }
    if (q.failed() || !tally.finish(t)) return std::nullopt;
    return t;
}

bool Accumulate(Table& t) {
    CurrencySum sum;
    for (Row& row : t) {
        if (!sum.add(row.balance)) return false;
        row.running = sum.result();
    }
    return true;
}

void Rank(Table& t) {
    std::stable_sort(t.begin(), t.end(), [](const Row& a, const Row& b) {
        if (a.balance.has_value() != b.balance.has_value()) return a.balance.has_value();
        if (a.balance && *a.balance != *b.balance) return *a.balance > *b.balance;
        if (a.key.isNull() != b.key.isNull()) return a.key.isNull();
        return a.key.toUtf8() < b.key.toUtf8();
    });
}

double WinRate(const Days& d) {
    if (d.win <= 0) return 0;
    return Round_Num(double(d.win) / double(d.win + d.loss), 3);
}

}  // namespace Figures
