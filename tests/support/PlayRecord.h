#pragma once
// Builds play records for a test database: one setter per column, named after it, taking
// the value's own type (yen, counts, codes, days and clock times), and every column not
// set left NULL, as a value the user did not enter. The record goes in by one INSERT with
// bound values, dates in their storage form and whole yen as exact integers, as the store
// writes them.
//
// The store's own insert (Ins_MainTbl) is not used: it allots the next management number
// and refuses a record without a shop or a model, while the reports must also be shown
// records of older files (no shop, no model, no date, numbers with gaps).
//
//     PlayRecord("2005-01-02").syusi(-500).miseCd("00001").store();

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>
#include <concepts>
#include <optional>
#include <utility>

// An amount in yen as a test writes it: whole yen (-500) or with a fraction (0.5).
struct Yen {
    template <std::integral I>
    Yen(I yen) : value(qint64(yen)) {}
    Yen(double yen);
    QVariant value;  // qint64 for whole yen, else double
};

class PlayRecord {
public:
    // A record without a play date.
    PlayRecord() = default;
    // A record played on `day`, "YYYY-MM-DD".
    explicit PlayRecord(const char* day);
    explicit PlayRecord(const QDate& day);

    // The management number; by default one above the highest stored.
    PlayRecord& kanriNo(qint32 no);
    // Amounts: nothing (std::nullopt) leaves the column NULL.
    PlayRecord& tousi(std::optional<Yen> yen) { return money("Tousi", yen); }
    PlayRecord& kaisyu(std::optional<Yen> yen) { return money("Kaisyu", yen); }
    PlayRecord& syusi(std::optional<Yen> yen) { return money("Syusi", yen); }
    // Counts.
    PlayRecord& kakutoku(std::optional<qint64> n) { return count("Kakutoku", n); }
    PlayRecord& souGame(std::optional<qint64> n) { return count("SouGame", n); }
    PlayRecord& big(std::optional<qint64> n) { return count("BIG", n); }
    PlayRecord& reg(std::optional<qint64> n) { return count("REG", n); }
    PlayRecord& at(std::optional<qint64> n) { return count("AT", n); }
    PlayRecord& ct(std::optional<qint64> n) { return count("CT", n); }
    PlayRecord& workTime(std::optional<qint64> minutes) { return count("WorkTime", minutes); }
    // Codes and the comment: a null text leaves the column NULL.
    PlayRecord& miseCd(const QString& code) { return text("MiseCd", code); }
    PlayRecord& kisyuCd(const QString& code) { return text("KisyuCd", code); }
    PlayRecord& comment(const QString& t) { return text("Comment", t); }
    // Clock times of the play, stored on the day zero as the entry stores them.
    PlayRecord& workTimeSt(const QTime& t);
    PlayRecord& workTimeEd(const QTime& t);
    // The time of the last save.
    PlayRecord& kousinDate(const QDate& day, const QTime& t);
    // A stored value as it stands, for what the program's own checks would not let
    // through (a value beyond the range of its money type, a time past midnight).
    PlayRecord& column(const char* name, const QVariant& stored);

    // Adds the record to the database at `dbPath`; a refused row fails the test.
    void storeIn(const QString& dbPath) const;
    // Adds it to the database the windows read (MdbPath).
    void store() const;

private:
    PlayRecord& money(const char* name, const std::optional<Yen>& yen);
    PlayRecord& count(const char* name, const std::optional<qint64>& n);
    PlayRecord& text(const char* name, const QString& t);
    QList<std::pair<QString, QVariant>> m_columns;  // in the order set; a column set twice keeps its last value
};
