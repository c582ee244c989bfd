/*
 * Builds a sample play database from a SampleSpec, the same file for the same seed: Make_Mdb
 * creates the empty file, then one Generator fills it inside a single transaction. The generator
 * writes the master tables first and keeps their codes in member vectors, which later tables draw
 * from: areas feed shops, makers feed models, shops and events decide the play days, and models
 * and shops feed each session. Each table draws from its own Rng stream. Play records pass through
 * a short queue before being numbered and written, and the counter table is set last.
 */
#include "SampleDb.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <vector>

#include "platform/db/DateText.h"
#include "platform/db/Db.h"
#include "store/CodeText.h"
#include "store/Make_Mdb.h"
#include "store/SharedRoutines.h"
#include "store/Todouhuken.h"

namespace {

// splitmix64: small, fast and the same everywhere (the standard library's distributions
// differ between implementations, which would make a seed mean another file elsewhere).
// Each table draws from a stream of its own, so the masters of a seed do not change with
// the number of play records.
class Rng {
public:
    // Mixes seed and stream into the starting state, so each (seed, stream) pair begins its own
    // sequence and a table's draws do not depend on how many values another table used.
    Rng(quint64 seed, quint64 stream) : m_s(seed * 0x9E3779B97F4A7C15ull ^ (stream + 1) * 0xD1B54A32D192ED03ull) {}
    quint64 next() {
        quint64 z = (m_s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits and scales them by 2^-53, so the result is never 1.0 and `chance(1.0)`
    // is always true.
    double unit() { return double(next() >> 11) * 0x1.0p-53; }  // [0, 1)
    // Takes the value modulo n; for n of 0 or less it returns 0 without drawing, so the stream
    // does not advance in that case.
    int below(int n) { return n <= 0 ? 0 : int(next() % quint64(n)); }
    // Both ends are included: range(3, 6) gives 3, 4, 5 or 6.
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(double p) { return unit() < p; }
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // An index below n, the low ones much likelier: the favourites of a list.
    int skewed(int n, double power) { return std::min(n - 1, int(n * std::pow(unit(), power))); }
    template <class T, size_t N>
    const T& pick(const T (&a)[N]) {
        return a[below(int(N))];
    }

private:
    quint64 m_s;
};

// The enumerator values are the stream numbers. Inserting or reordering one changes the draws of
// every table after it, and so every sample file.
enum Stream : quint64 { kAreas, kMakers, kModels, kShops, kEvents, kDays, kRecords, kNumbers };

QString utf8(const char* s) { return QString::fromUtf8(s); }

// Digits as the full-width characters Japanese names use.
QString wide(const QString& s) {
    QString w = s;
    for (QChar& c : w)
        if (c >= u'0' && c <= u'9') c = QChar(char16_t(c.unicode() + 0xFEE0));
    return w;
}
QString wide(int n) { return wide(QString::number(n)); }
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A number field never holds 99999: the store would have written that as not entered.
qint64 noMarker(qint64 v) { return v == 99999 ? 99998 : v; }

// The numbers 1, 2, ... of a code series after years of deletions: `count` that exist and
// the gaps between them. When `needGone`, at least two codes are gone, so that play records
// can name entries that no longer exist.
struct Series {
    std::vector<int> live;
    std::vector<int> gone;
};
// The loop ends only when `count` live numbers exist. `deletedShare` is clamped to at most 0.5 by
// the caller, so the loop finishes. With count 0 or less both lists stay empty.
Series makeSeries(Rng& rng, int count, double deletedShare, bool needGone) {
    Series s;
    for (int n = 1; int(s.live.size()) < count; ++n) {
        const int made = int(s.live.size());
        // Forces a gap when a third of the live codes exist and none is gone yet, and again at two
        // thirds if fewer than two are gone. With count 1 both checks see made == 0, so codes 1
        // and 2 are gone and 3 is live.
        const bool forced =
            needGone && ((made == count / 3 && s.gone.empty()) || (made == 2 * count / 3 && s.gone.size() < 2));
        if (forced || rng.chance(deletedShare))
            s.gone.push_back(n);
        else
            s.live.push_back(n);
    }
    return s;
}

struct Place {
    const char* name;
    const char* prefecture;
};
// The first twenty lie around Tokyo, where the player lives; the rest are trips.
const Place kPlaces[] = {
    {"新宿", "東京都"},   {"池袋", "東京都"},   {"渋谷", "東京都"},     {"上野", "東京都"},   {"錦糸町", "東京都"},
    {"立川", "東京都"},   {"町田", "東京都"},   {"八王子", "東京都"},   {"吉祥寺", "東京都"}, {"蒲田", "東京都"},
    {"横浜", "神奈川県"}, {"川崎", "神奈川県"}, {"相模原", "神奈川県"}, {"大宮", "埼玉県"},   {"川口", "埼玉県"},
    {"所沢", "埼玉県"},   {"千葉", "千葉県"},   {"船橋", "千葉県"},     {"柏", "千葉県"},     {"松戸", "千葉県"},
    {"札幌", "北海道"},   {"仙台", "宮城県"},   {"新潟", "新潟県"},     {"名古屋", "愛知県"}, {"京都", "京都府"},
    {"梅田", "大阪府"},   {"難波", "大阪府"},   {"三宮", "兵庫県"},     {"広島", "広島県"},   {"高松", "香川県"},
    {"博多", "福岡県"},   {"那覇", "沖縄県"},
};
// 32 places. Area, shop and fallback names wrap around this count.
constexpr int kPlaceCount = int(std::size(kPlaces));

const char* const kMakerNames[] = {
    "アルファ", "オリオン", "シリウス",   "ペガサス", "タイタン", "ヤマト", "ミカド",  "ホクト",     "アトラス",
    "ルミナ",   "ゼファー", "カグラ",     "ツバキ",   "イカロス", "ノヴァ", "ヴェガ",  "アマテラス", "クレスト",
    "ライジン", "フォルテ", "ミラージュ", "コスモ",   "アカツキ", "ハヤテ", "セイラン"};
const char* const kMakerKinds[] = {"電子", "技研", "工業", "エンターテインメント"};

const char* const kModelWords1[] = {"スーパー",   "ハイパー",     "ネオ",       "グレート",   "ミラクル",
                                    "ドリーム",   "ワイルド",     "ビッグ",     "ロイヤル",   "クレイジー",
                                    "サンダー",   "シャイニング", "ブレイブ",   "ファイナル", "ダイナマイト",
                                    "ゴールデン", "マジカル",     "ハッピー",   "ラッキー",   "ファンキー",
                                    "ギガ",       "ウルトラ",     "レジェンド", "エンペラー", "パワフル"};
const char* const kModelWords2[] = {
    "ドラゴン", "ピエロ",     "サムライ",   "ニンジャ",   "カッパ",     "タイガー",   "フェニックス", "ペンギン",
    "シーサー", "キャッツ",   "スター",     "ムーン",     "サン",       "オーシャン", "ボンバー",     "キング",
    "クイーン", "ナイト",     "ウィザード", "パイレーツ", "マリン",     "ジャングル", "ファラオ",     "ゴッド",
    "ヒーロー", "エンジェル", "デビル",     "ファイター", "レーサー",   "ライダー",   "ハンター",     "トレジャー",
    "ダイヤ",   "ルビー",     "エメラルド", "サファイア", "クリスタル", "ロケット",   "コメット",     "ギャラクシー"};
const char* const kModelWords3[] = {"", "２", "３", "ＤＸ", "ＸＸ", "ＳＰ", "－極－", "３０"};

const char* const kShopBrands[] = {"ラッキー",   "ミリオン", "サンシャイン", "ゴールド", "キング",
                                   "エース",     "スター",   "ダイヤ",       "ロイヤル", "グランド",
                                   "パラダイス", "ビッグ",   "フジ",         "サクラ",   "ヒカリ",
                                   "オーシャン", "ジャンボ", "マックス",     "ドリーム", "ニュー銀河"};
const char* const kShopBranches[] = {"店", "駅前店", "東口店", "西口店", "本店", "南口店", "北口店", "２号店"};

// Machine kinds: which counts a session of the model produces.
enum class Kind { A, Stock, CT, AT, ART };
// Returns an empty string for a value outside the five enumerators.
const char* typeName(Kind k) {
    switch (k) {
        case Kind::A:
            return "Ａタイプ";
        case Kind::Stock:
            return "ストック機";
        case Kind::CT:
            return "ＣＴ機";
        case Kind::AT:
            return "ＡＴ機";
        case Kind::ART:
            return "ＡＲＴ機";
    }
    return "";
}

const char* const kRecordComments[] = {"朝一から", "設定６濃厚",   "高設定っぽい", "据え置き？",   "ハイエナ",
                                       "天井到達", "閉店まで",     "連チャンした", "ボーナス重い", "早い当たり",
                                       "ハマり",   "即ヤメ",       "イベント日",   "取材あり",     "全台系",
                                       "新台",     "並びで取れた", "設定変更？",   "引き弱い",     "出玉交換"};
const char* const kMasterComments[] = {"よく行く",   "遠い", "駐車場が狭い", "最近出ない",
                                       "新装に強い", "閉店", "リニューアル", "休憩所あり"};
const char* const kEventComments[] = {"全台系", "取材あり", "旧イベント日", "新台入替", "並び狙い", "朝から抽選"};

struct Shop {
    QString code;
    double exchange;  // medals per 100 yen
};

struct Model {
    QString code;
    Kind kind;
    // Negative for models released before the first day of play.
    int released;  // day number (from the first day of play) of the release
};

// One date rule of an event, as the store holds it, with its values read out for matching.
struct Rule {
    // The pattern digit '1' to '6' as stored; `falls` switches on it.
    char ptn;
    QString data;  // empty: Null
    QDate date;    // pattern 6
    // Numbers read from `data` for matching: a day, weekday, week number or month in `a`, and a
    // weekday or day in `b`, depending on the pattern.
    int a = 0, b = 0;
};

// Whether the rule falls on `d`: the day of the month, the weekday (1 Sunday to 7 Saturday),
// the n-th weekday of the month, a day of the year, the last day of the month, one date.
bool falls(const Rule& r, const QDate& d) {
    // Qt numbers Monday 1 to Sunday 7; `% 7 + 1` turns Sunday 7 into 1 and Saturday 6 into 7.
    const int weekday = d.dayOfWeek() % 7 + 1;
    switch (r.ptn) {
        case '1':
            return d.day() == r.a;
        case '2':
            return weekday == r.a;
        case '3':
            // Day 15 gives (14 / 7) + 1 = 3, so it is the third such weekday of the month.
            return (d.day() - 1) / 7 + 1 == r.a && weekday == r.b;
        case '4':
            return d.month() == r.a && d.day() == r.b;
        case '5':
            // Pattern 5 ignores `a`, `b` and `data`; every month's last day matches.
            return d.day() == d.daysInMonth();
        case '6':
            return d == r.date;
    }
    return false;
}

class Generator {
public:
    Generator(Db& db, const SampleSpec& spec) : m_db(db), m_spec(spec) {
        // An invalid lastDay falls back to the default SampleSpec's date.
        const QDate last = spec.lastDay.isValid() ? spec.lastDay : SampleSpec().lastDay;
        // The first day is one day after the date kSampleYears years earlier, so the span ends on
        // `last` and covers whole years. `m_days` counts both ends.
        m_first = last.addYears(-kSampleYears).addDays(1);
        m_days = int(m_first.daysTo(last)) + 1;
        // The cap keeps every "while chance(m_deleted)" loop and makeSeries finite in practice.
        m_deleted = std::clamp(spec.deletedShare, 0.0, 0.5);
    }

    bool run(QString& error) {
        // Checked before any table is written, so such a spec fails without inserting anything.
        if (m_spec.records > 0 && (m_spec.shops <= 0 || m_spec.models <= 0)) {
            error = QStringLiteral("play records need at least one shop and one model");
            return false;
        }
        Set_Todouhuken();
        // The order is required: shops read area codes, models read maker codes, events read
        // m_shops and m_preference, and records reads everything. `&&` stops at the first failing
        // table.
        const bool ok = areas() && makers() && models() && shops() && events() && records();
        // m_error holds a statement's error when one failed; otherwise the database's last error
        // is reported.
        if (!ok) error = m_error.isEmpty() ? m_db.lastError() : m_error;
        return ok;
    }

private:
    QString dayText(int day) const { return DateText::fromDate(m_first.addDays(day)); }
    // A save time on the given day, in the evening.
    QString savedOn(Rng& rng, int day) const {
        // Starts at 18:00 of the day and adds up to 6 hours less a second, so every save time
        // falls between 18:00:00 and 23:59:59.
        const QDateTime t =
            DateText::wallClock(m_first.addDays(day), QTime(18, 0)).addSecs(qint64(rng.below(6 * 3600)));
        return DateText::fromDateTime(t);
    }
    // Keeps derived save days inside the span, e.g. -200 becomes 0.
    int clampDay(int day) const { return std::clamp(day, 0, m_days - 1); }

    bool insert(Stmt& s, const QVariantList& values) {
        // Reset before binding, so one prepared statement serves every row of a table.
        s.reset();
        s.bindAll(values);
        if (!s.exec()) {
            m_error = s.error();
            return false;
        }
        return true;
    }
    template <class T>
    static QVariant orNull(bool keep, const T& v) {
        // An empty QVariant binds as NULL.
        return keep ? QVariant(v) : QVariant();
    }
    static QVariant rank(Rng& rng, double nullShare) {
        // Null with probability nullShare, otherwise 1 to 5.
        return rng.chance(nullShare) ? QVariant() : QVariant(qint64(rng.range(1, 5)));
    }
    static QVariant comment(Rng& rng, double share, const char* const* pool, int n) {
        // `n` must be the size of `pool`; each caller passes std::size of the same array.
        return rng.chance(share) ? QVariant(utf8(pool[rng.below(n)])) : QVariant();
    }

    bool areas() {
        Rng rng(m_spec.seed, kAreas);
        const Series s = makeSeries(rng, m_spec.areas, m_deleted, false);
        Stmt st(m_db, QStringLiteral(
                          "INSERT INTO AreaMst (AreaCd, AreaName, Rank, Comment, KousinDate) VALUES (?, ?, ?, ?, ?)"));
        // The i-th live code gets the i-th place in list order, so the low codes are the places
        // around Tokyo.
        for (int i = 0; i < int(s.live.size()); ++i) {
            const Place& p = kPlaces[i % kPlaceCount];
            QString name = utf8(p.name);
            // From the 33rd area on, the name repeats with a full-width number: i = 32 gives the
            // first place with 2, i = 64 the first place with 3.
            if (i >= kPlaceCount) name += wide(i / kPlaceCount + 1);
            // Kept in parallel with the place and prefecture vectors; shops pick one index into
            // all three.
            m_areaCodes.push_back(CodeText(s.live[i]));
            m_areaPlaces.push_back(name);
            m_areaPrefectures.push_back(prefecture(p.prefecture));
            if (!insert(st, {m_areaCodes.back(), name, rank(rng, 0.4),
                             comment(rng, 0.1, kMasterComments, int(std::size(kMasterComments))),
                             savedOn(rng, rng.below(60))}))
                return false;
        }
        return true;
    }

    // The prefecture as the shop register offers it (one of the 47 names).
    static QString prefecture(const char* name) {
        // Returns the name only if it equals one of entries 1 to 47 after trimming; otherwise
        // empty, which leaves the shop's prefecture null.
        const QString n = utf8(name);
        for (int i = 1; i <= 47; ++i)
            if (Todouhuken[i].trimmed() == n) return n;
        return QString();
    }

    bool makers() {
        Rng rng(m_spec.seed, kMakers);
        const Series s = makeSeries(rng, m_spec.makers, m_deleted, false);
        Stmt st(m_db,
                QStringLiteral(
                    "INSERT INTO MakerMst (MakerCd, MakerName, Rank, Comment, KousinDate) VALUES (?, ?, ?, ?, ?)"));
        const int names = int(std::size(kMakerNames)), kinds = int(std::size(kMakerKinds));
        for (int i = 0; i < int(s.live.size()); ++i) {
            // 25 names by 4 kinds: i = 0 to 24 use the first kind, 25 to 49 the second, and so on.
            QString name = utf8(kMakerNames[i % names]) + utf8(kMakerKinds[(i / names) % kinds]);
            // Past 100 makers the whole set repeats with a full-width suffix 2, 3, and so on.
            if (i >= names * kinds) name += wide(i / (names * kinds) + 1);
            m_makerCodes.push_back(CodeText(s.live[i]));
            if (!insert(st, {m_makerCodes.back(), name, rank(rng, 0.5),
                             comment(rng, 0.05, kMasterComments, int(std::size(kMasterComments))),
                             savedOn(rng, rng.below(90))}))
                return false;
        }
        return true;
    }

    bool models() {
        Rng rng(m_spec.seed, kModels);
        // Gone model codes are only needed when play records must name missing models.
        const Series s = makeSeries(rng, m_spec.models, m_deleted, m_spec.orphanShare > 0);
        m_goneModels.clear();
        for (int n : s.gone) m_goneModels.push_back(CodeText(n));
        Stmt st(m_db, QStringLiteral("INSERT INTO KisyuMst (KisyuCd, KisyuName, MakerCd, HatubaiDate, Rank, Type,"
                                     " Comment, KousinDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        const int n1 = int(std::size(kModelWords1)), n2 = int(std::size(kModelWords2)),
                  n3 = int(std::size(kModelWords3));
        // Because the two are coprime, i * 7919 mod 8000 visits all 8000 word combinations before
        // any repeats.
        const int combos = n1 * n2 * n3;  // 8000; 7919 is prime to it, so names repeat only beyond
        // The largest live code number, gaps included, so `when` places each code by its number
        // across the span.
        const int total = std::max(1, s.live.empty() ? 1 : s.live.back());
        // Models come out over the whole time, the oldest three years before the first play.
        const int span = m_days + 3 * 365;
        for (int i = 0; i < int(s.live.size()); ++i) {
            const int code = s.live[i];
            // For i = 1: c = 7919, giving word indexes 19 (c % 25), 36 ((c / 25) % 40) and 7 (c /
            // 1000).
            const int c = int((qint64(i) * 7919) % combos);
            QString name =
                utf8(kModelWords1[c % n1]) + utf8(kModelWords2[(c / n1) % n2]) + utf8(kModelWords3[c / (n1 * n2)]);
            if (i >= combos) name += wide(i / combos + 1);
            // Lies strictly between 0 and 1; with total 100, code 50 gives 0.495.
            const double when = (code - 0.5) / total;
            // With m_days 3000 the span is 4095 days, so when = 0.5 gives -1095 + 2047 = 952, then
            // shifted by up to 45 days either way.
            const int released = int(-3 * 365 + when * span) + rng.range(-45, 45);
            // Assist machines took over from the plain bonus machines over the years.
            const double u = rng.unit();
            // At when = 0 the cut points are 0.45, 0.7, 0.8 and 0.9, so 45% A, 25% Stock and 10%
            // each of CT, AT and ART. At when = 1 they are 0.2, 0.25, 0.35 and 0.675, so 20% A, 5%
            // Stock, 10% CT and 32.5% each of AT and ART.
            const double a = 0.45 - 0.25 * when, stock = a + 0.25 - 0.2 * when, ctUp = stock + 0.1;
            const Kind kind = u < a                ? Kind::A
                              : u < stock          ? Kind::Stock
                              : u < ctUp           ? Kind::CT
                              : u < (ctUp + 1) / 2 ? Kind::AT
                                                   : Kind::ART;
            Model m{CodeText(code), kind, released};
            m_models.push_back(m);
            const QDate release = m_first.addDays(released);
            const QVariant hatubai =
                rng.chance(0.08) ? QVariant() : QVariant(DateText::fromDate(QDate(release.year(), release.month(), 1)));
            const QVariant maker = m_makerCodes.empty() || rng.chance(0.03)
                                       ? QVariant()
                                       : QVariant(m_makerCodes[size_t(rng.skewed(int(m_makerCodes.size()), 1.8))]);
            const QVariant type = rng.chance(0.1) ? QVariant() : QVariant(utf8(typeName(kind)));
            // Registered soon after its release, or in the first months of use for older models.
            const int afterRelease = released + rng.below(60);
            const int firstMonths = rng.below(120);
            if (!insert(st, {m.code, name, maker, hatubai, rank(rng, 0.6), type,
                             comment(rng, 0.05, kMasterComments, int(std::size(kMasterComments))),
                             savedOn(rng, clampDay(std::max(afterRelease, firstMonths)))}))
                return false;
        }
        // Newest last, for the choice of the models played on a day.
        std::sort(m_models.begin(), m_models.end(), [](const Model& a, const Model& b) {
            // Ties on release day are ordered by code, so the order does not depend on sort
            // stability.
            return a.released != b.released ? a.released < b.released : a.code < b.code;
        });
        // Parallel to m_models after sorting, so upper_bound on it indexes m_models directly.
        for (const Model& m : m_models) m_released.push_back(m.released);
        return true;
    }

    bool shops() {
        Rng rng(m_spec.seed, kShops);
        const Series s = makeSeries(rng, m_spec.shops, m_deleted, m_spec.orphanShare > 0);
        for (int n : s.gone) m_goneShops.push_back(CodeText(n));
        Stmt st(m_db, QStringLiteral("INSERT INTO MiseMst (MiseCd, MiseName, AreaCd, PKankin, SKankin, Rank, Address1,"
                                     " Address2, Tel, Fax, Parking, Resting, Comment, KousinDate)"
                                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        static const double pRates[] = {4.0, 3.5, 3.0, 2.5, 2.0};
        static const double sRates[] = {5.0, 5.6, 6.0, 7.0};
        for (int i = 0; i < int(s.live.size()); ++i) {
            // Power 1.5 favours the low-index areas. -1 when there are no areas: the shop then
            // takes a place name by its own index and has no area or prefecture.
            const int area = m_areaCodes.empty() ? -1 : rng.skewed(int(m_areaCodes.size()), 1.5);
            const QString place = area < 0 ? utf8(kPlaces[i % kPlaceCount].name) : m_areaPlaces[size_t(area)];
            // (Every draw is a statement of its own: the order of operands is not fixed, the
            // order of statements is.)
            const QString brand = utf8(rng.pick(kShopBrands));
            const QString name = brand + place + utf8(rng.pick(kShopBranches));
            // Even with an area chosen, 4% of shops store no area code.
            const bool hasArea = area >= 0 && !rng.chance(0.04);
            const bool hasPRate = !rng.chance(0.3);
            const double pRate = rng.pick(pRates);
            const bool hasSRate = !rng.chance(0.1);
            const double sRate = rng.pick(sRates);
            // The session arithmetic uses the stored exchange rate, or 5.0 when the field is null.
            m_shops.push_back({CodeText(s.live[i]), hasSRate ? sRate : 5.0});
            const QString pref = area < 0 ? QString() : m_areaPrefectures[size_t(area)];
            const bool hasPref = !pref.isEmpty() && !rng.chance(0.15);
            const QString address = wide(QStringLiteral("%1%2丁目%3－%4")
                                             .arg(place)
                                             .arg(rng.range(1, 5))
                                             .arg(rng.range(1, 30))
                                             .arg(rng.range(1, 20)));
            const QString tel = QStringLiteral("0%1-%2-%3")
                                    .arg(rng.range(3, 99))
                                    .arg(rng.range(100, 9999), 4, 10, QLatin1Char('0'))
                                    .arg(rng.range(0, 9999), 4, 10, QLatin1Char('0'));
            const int faxDigit = rng.below(10);
            // The fax number is the telephone number with its last digit drawn again, so it can
            // equal the telephone number.
            const QString fax = tel.left(tel.size() - 1) + QString::number(faxDigit);
            const bool hasAddress = !rng.chance(0.4), hasTel = !rng.chance(0.2), hasFax = rng.chance(0.15);
            const bool hasParking = !rng.chance(0.4);
            const qint64 parking = rng.range(0, 60) * 10;
            const bool hasResting = rng.chance(0.3);
            const qint64 resting = rng.range(0, 40);
            if (!insert(
                    st,
                    {m_shops.back().code, name, orNull(hasArea, hasArea ? m_areaCodes[size_t(area)] : QString()),
                     orNull(hasPRate, pRate), orNull(hasSRate, sRate), rank(rng, 0.3), orNull(hasPref, pref),
                     orNull(hasAddress, address), orNull(hasTel, tel), orNull(hasFax, fax), orNull(hasParking, parking),
                     orNull(hasResting, resting), comment(rng, 0.1, kMasterComments, int(std::size(kMasterComments))),
                     savedOn(rng, rng.below(1 + int(qint64(i) * m_days / int(s.live.size()))))}))
                return false;
        }
        // The shops the player goes to change with the years: five periods, each with its
        // own order of preference.
        Rng order(m_spec.seed, kDays);
        for (int e = 0; e < kEras; ++e) {
            std::vector<int> perm(m_shops.size());
            for (size_t k = 0; k < perm.size(); ++k) perm[k] = int(k);
            // Fisher–Yates shuffle from its own stream, so the preference orders depend only on
            // the seed and the shop count.
            for (size_t k = perm.size(); k > 1; --k) std::swap(perm[k - 1], perm[size_t(order.below(int(k)))]);
            m_preference[e] = perm;
        }
        return true;
    }

    bool events() {
        Rng rng(m_spec.seed, kEvents);
        const Series s = makeSeries(rng, m_spec.events, m_deleted, false);
        // One rule list per shop index, filled only for events tied to a live shop.
        m_shopRules.assign(m_shops.size(), {});
        Stmt st(m_db, QStringLiteral("INSERT INTO IbentMst (IbentCd, EdaCd, IbentName, MiseCd, Ptn, Data, DataDate,"
                                     " Rank, Comment, KousinDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < int(s.live.size()); ++i) {
            // The first seven events show every kind once; then the common kinds are likelier.
            static const int kindOrder[] = {0, 1, 2, 3, 4, 5, 6};
            static const int kindWeights[] = {0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 4, 5, 6, 6};
            // From the eighth event on, the weights make kind 6 three times as likely as kind 0,
            // while kinds 1 to 3 never come up again.
            const int kind = i < 7 ? kindOrder[i] : rng.pick(kindWeights);
            QString name;
            std::vector<Rule> rules;
            auto rule = [&](char ptn, const QString& data, int a = 0, int b = 0, QDate date = QDate()) {
                // The Rule field order (ptn, data, date, a, b) differs from the lambda's parameter
                // order.
                rules.push_back({ptn, data, date, a, b});
            };
            switch (kind) {
                case 0: {  // days of the month ending in one digit
                    const int d = rng.range(1, 9);
                    name = wide(d) + utf8("のつく日");
                    // Each day ending in the digit d: d = 1 gives 1, 11, 21 and 31; d = 3 gives 3,
                    // 13 and 23.
                    for (int day = d; day <= 31; day += 10) rule('1', twoDigits(day), day);
                    break;
                }
                case 1: {
                    const int w = rng.range(1, 7);
                    name = Get_Weekday(QString::number(w)) + utf8("曜日イベント");
                    rule('2', QString::number(w), w);
                    break;
                }
                case 2: {
                    const int n = rng.range(1, 4), w = rng.range(1, 7);
                    name = utf8("第") + wide(n) + Get_Weekday(QString::number(w)) + utf8("曜日");
                    // Data is the week number then the weekday, e.g. "27" for the second week's
                    // weekday 7.
                    rule('3', QString::number(n) + QString::number(w), n, w);
                    break;
                }
                case 3: {
                    const int m = rng.range(1, 12), d = rng.range(1, Get_LastDay(2000, m));  // 29 February too
                    name = utf8("周年記念祭");
                    // Data is month then day as MMDD, e.g. 03 and 09 give "0309".
                    rule('4', twoDigits(m) + twoDigits(d), m, d);
                    break;
                }
                case 4:
                    name = utf8("月末感謝デー");
                    rule('5', QString());
                    break;
                case 5: {  // single dates, typed into the table with a query
                    name = utf8(rng.chance(0.5) ? "グランドオープン" : "新台入替");
                    for (int k = rng.range(1, 3); k > 0; --k)
                        rule('6', QString(), 0, 0, m_first.addDays(rng.below(m_days)));
                    break;
                }
                case 6: {  // one event, several kinds of rule
                    name = utf8("ゾロ目の日");
                    rule('1', QStringLiteral("11"), 11);
                    rule('1', QStringLiteral("22"), 22);
                    rule('4', QStringLiteral("1111"), 11, 11);
                    if (rng.chance(0.5)) rule('3', QStringLiteral("27"), 2, 7);
                    break;
                }
            }
            int shop = -1;
            QString shopCode;
            // 4% of events name a deleted shop. Their shop index stays -1, so their rules never
            // make a play day.
            if (!m_goneShops.empty() && rng.chance(0.04)) {
                shopCode = m_goneShops[size_t(rng.below(int(m_goneShops.size())))];
            } else if (!m_shops.empty()) {
                // Mostly the shops the player likes: those are the events worth keeping.
                if (rng.chance(0.6)) {
                    const int era = rng.below(kEras);
                    // Picks from the top eight (or fewer) shops of a random era's preference
                    // order.
                    shop = m_preference[era][size_t(rng.below(std::min<int>(8, int(m_shops.size()))))];
                } else {
                    shop = rng.below(int(m_shops.size()));
                }
                shopCode = m_shops[size_t(shop)].code;
            } else {
                // With no shops at all the event is skipped and its code leaves a gap.
                continue;  // an event names its shop
            }
            // Rank, comment and save time are drawn once, so every rule row of one event shares
            // them.
            const QVariant r = rank(rng, 0.4);
            const QVariant c = comment(rng, 0.25, kEventComments, int(std::size(kEventComments)));
            const QString saved = savedOn(rng, rng.below(1 + int(qint64(i) * m_days / int(s.live.size()))));
            for (size_t k = 0; k < rules.size(); ++k) {
                const Rule& u = rules[k];
                // All rules of an event share its code; the second code numbers the rules 1, 2, 3
                // in order.
                if (!insert(st, {CodeText(s.live[i]), CodeText(qint64(k) + 1), name, shopCode, QString(QChar(u.ptn)),
                                 orNull(!u.data.isEmpty(), u.data),
                                 orNull(u.date.isValid(), u.date.isValid() ? DateText::fromDate(u.date) : QString()), r,
                                 c, saved}))
                    return false;
                if (shop >= 0) m_shopRules[size_t(shop)].push_back(u);
            }
        }
        return true;
    }

    // day * 5 / m_days: with m_days 3650, day 2000 gives 10000 / 3650 = 2.
    int eraOf(int day) const { return std::min(kEras - 1, day * kEras / m_days); }

    // The favourite shop that holds an event on the day, or -1.
    int eventShop(int day) const {
        const QDate d = m_first.addDays(day);
        const std::vector<int>& pref = m_preference[eraOf(day)];
        // Only the top five shops of the day's era are checked, in preference order, so the most
        // favoured shop with a matching rule wins.
        for (size_t k = 0; k < std::min<size_t>(5, pref.size()); ++k)
            for (const Rule& r : m_shopRules[size_t(pref[k])])
                if (falls(r, d)) return pref[k];
        return -1;
    }

    // A model on the floor that day: mostly one of the last two and a half years' releases,
    // the newest likeliest; now and then an old favourite.
    const Model& modelFor(Rng& rng, int day) {
        // hi is the number of models released on or before `day`, since m_released is ascending.
        const int hi = int(std::upper_bound(m_released.begin(), m_released.end(), day) - m_released.begin());
        // Before any release, any model may be played.
        if (hi == 0) return m_models[size_t(rng.below(int(m_models.size())))];
        if (rng.chance(0.12)) return m_models[size_t(rng.below(hi))];
        const int lo = int(std::upper_bound(m_released.begin(), m_released.end(), day - 900) - m_released.begin());
        // lo counts models released before the 900-day window. The pick counts back from the
        // newest with power 2, e.g. 10 models in the window and u = 0.5 give the third newest.
        // With none in the window, max(1, ...) yields the newest released model.
        return m_models[size_t(hi - 1 - rng.skewed(std::max(1, hi - lo), 2.0))];
    }

    struct Record {
        int day;
        QString shop, model;
        std::optional<qint64> tousi, kaisyu, kakutoku, games, big, reg, at, ct, minutes;
        // Always set. The amounts and counts may be left empty, but the balance never is.
        qint64 syusi;
        std::optional<int> start, end;  // minutes after midnight
        QVariant comment;
        // In seconds, added to the day's wall-clock start in write().
        int savedAfter;  // seconds after the end of play (or after noon) that the record was saved
    };

    // One session at one machine, its figures from plausible ranges and left empty as a
    // user leaves them.
    Record session(Rng& rng, int day, const Shop& shop, const Model& model, int start, int minutes) {
        Record r;
        r.day = day;
        r.shop = shop.code;
        r.model = model.code;
        const double gamesPerMinute = rng.between(11, 15);
        // About 11 to 15 games a minute, e.g. 120 minutes at 13 gives 1560 games.
        const qint64 games = std::llround(minutes * gamesPerMinute);
        auto count = [&](double every, double spread) {
            // Expected games divided by the interval, scaled by up to ±spread: 1560 games every
            // 300 gives 5.2, then anywhere from 1.04 to 9.36 before rounding, never below 0.
            return std::max<qint64>(0, std::llround(games / every * rng.between(1 - spread, 1 + spread)));
        };
        const qint64 big = count(rng.between(240, 480), 0.8);
        const qint64 reg = count(rng.between(400, 900), 0.8);
        const bool at = model.kind == Kind::AT || model.kind == Kind::ART, ct = model.kind == Kind::CT;
        const qint64 ats = at ? count(rng.between(500, 1200), 0.9) : 0;
        const qint64 cts = ct ? count(rng.between(400, 900), 0.9) : 0;
        double bonus = big * rng.between(270, 330);
        bonus += reg * rng.between(90, 110);
        bonus += ats * rng.between(100, 600);
        bonus += cts * rng.between(60, 180);
        // The assist runs are paid for by a harder drain between them.
        const double drain = games * rng.between(0.95, 1.2) * (at ? 1.35 : ct ? 1.15 : 1.0);
        const double net = bonus - drain;
        // Money goes in at 50 medals for 1,000 yen until the machine pays.
        const double beforeFirstPay = drain * rng.between(0.05, 0.5);
        // Buys at least enough to cover a net loss, plus up to 60 medals.
        const double bought = std::max(beforeFirstPay, -net + rng.between(0, 60));
        // Rounded up to whole 1,000-yen units and kept between 1 and 200: 730 medals give
        // ceil(14.6) = 15, so 15,000 yen.
        const qint64 tousi = std::clamp<qint64>(qint64(std::ceil(bought / 50)), 1, 200) * 1000;
        // Bought medals are tousi / 20 (50 per 1,000 yen), so 15,000 yen adds 750 to the net.
        const qint64 medals = std::max<qint64>(0, std::llround(net + double(tousi) / 20));
        // Exchanged in 100-yen steps: 1000 medals at 5.6 give floor(178.57) = 178, so 17,800 yen.
        const qint64 kaisyu = qint64(std::floor(medals / shop.exchange)) * 100;
        r.syusi = kaisyu - tousi;

        const double how = rng.unit();  // a balance typed alone, or one amount left out
        // Below 0.04 neither amount is stored. From 0.04 to 0.06 only kaisyu, from 0.06 to 0.08
        // only tousi, and above that both.
        if (how >= 0.04) {
            if (how >= 0.06) r.tousi = tousi;
            if (how < 0.06 || how >= 0.08) r.kaisyu = kaisyu;
        }
        // Left empty in 60% of sessions that paid nothing, and in 8% of the others.
        if (!(kaisyu == 0 ? rng.chance(0.6) : rng.chance(0.08))) r.kakutoku = noMarker(medals);
        if (!rng.chance(0.12)) r.games = noMarker(games);
        if (!rng.chance(0.06)) {
            r.big = noMarker(big);
            r.reg = noMarker(reg);
        }
        // Counts a machine cannot give are mostly left empty.
        if (at ? !rng.chance(0.05) : !rng.chance(0.85)) r.at = ats;
        if (ct ? !rng.chance(0.05) : !rng.chance(0.85)) r.ct = cts;
        const double times = rng.unit();
        // 60% store start, end and length; 15% only the length; 3% only the start; the remaining
        // 22% no times.
        if (times < 0.6) {
            r.start = start;
            r.end = start + minutes;
            r.minutes = minutes;
        } else if (times < 0.75) {
            r.minutes = minutes;
        } else if (times < 0.78) {
            r.start = start;
        }
        r.comment = comment(rng, 0.15, kRecordComments, int(std::size(kRecordComments)));
        // Saved between 5 minutes and 4 hours after the end of play.
        r.savedAfter = (start + minutes) * 60 + rng.range(300, 4 * 3600);
        return r;
    }

    bool records() {
        // No records also means the counter table is left unchanged.
        if (m_spec.records <= 0) return true;
        Rng rng(m_spec.seed, kRecords);

        // Play days: weekends and the events of the favourite shops draw the player out.
        std::vector<int> eventShops(static_cast<size_t>(m_days));
        std::vector<std::pair<double, int>> keys(static_cast<size_t>(m_days));
        for (int day = 0; day < m_days; ++day) {
            eventShops[size_t(day)] = eventShop(day);
            const int weekday = m_first.addDays(day).dayOfWeek();
            // Qt's 6 and 7 are Saturday and Sunday.
            const double weight = (weekday == 6   ? 2.0
                                   : weekday == 7 ? 1.8
                                                  : 1.0) +
                                  (eventShops[size_t(day)] >= 0 ? 1.2 : 0);
            // ln(u) / weight is at most 0 and nearer 0 for heavy days. Keeping the largest keys
            // picks the days without repeats, with heavier days likelier.
            keys[size_t(day)] = {std::log(1 - rng.unit()) / weight, day};  // weighted choice without repeats
        }
        // 1000 records give (2000 + 8) / 9 = 223 days; any positive count gives at least one day.
        const qint64 wanted = std::min<qint64>(m_days, (m_spec.records * 2 + 8) / 9);  // about 4.5 a day
        // Moves the `wanted` largest keys to the front, unordered; the sort below puts the days in
        // date order.
        std::nth_element(keys.begin(), keys.begin() + (wanted - 1), keys.end(), std::greater<>());
        std::vector<int> days;
        for (qint64 k = 0; k < wanted; ++k) days.push_back(keys[size_t(k)].second);
        std::sort(days.begin(), days.end());

        // 3 to 6 records a day, more on weekends and event days, scaled to the number asked for.
        std::vector<qint64> base;
        qint64 sum = 0;
        for (int day : days) {
            const int weekday = m_first.addDays(day).dayOfWeek();
            qint64 c = rng.range(3, 6);
            if (weekday >= 6) c += rng.range(1, 2);
            if (eventShops[size_t(day)] >= 0) c += rng.range(1, 3);
            base.push_back(c);
            sum += c;
        }

        Stmt st(m_db, QStringLiteral("INSERT INTO MainTbl (KanriNo, WorkDate, Tousi, Kaisyu, Syusi, Kakutoku, MiseCd,"
                                     " KisyuCd, SouGame, BIG, REG, AT, CT, WorkTime, WorkTimeSt, WorkTimeEd, Comment,"
                                     " KousinDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Checked once here, since the loop below binds and executes without the insert() helper.
        if (!st.ok()) {
            m_error = st.error();
            return false;
        }
        // The text of every minute of the day, built once. Start and end never exceed 22:45, so
        // indexes stay in range.
        std::vector<QString> clock(24 * 60);
        for (int m = 0; m < 24 * 60; ++m) clock[size_t(m)] = DateText::fromTime(QTime(m / 60, m % 60));

        Rng numbers(m_spec.seed, kNumbers);
        qint64 next = 1;
        QString lastDayText;
        int lastDay = -1;
        auto write = [&](const Record& r) {
            while (numbers.chance(m_deleted)) ++next;  // records deleted since
            if (r.day != lastDay) {
                lastDay = r.day;
                // The day's text is rebuilt only when the day changes from the previous write.
                lastDayText = dayText(r.day);
            }
            const QString saved =
                DateText::fromDateTime(DateText::wallClock(m_first.addDays(r.day)).addSecs(r.savedAfter));
            st.reset();
            auto opt = [&](int i, const std::optional<qint64>& v) {
                if (v)
                    st.bind(i, *v);
                else
                    st.bindNull(i);
            };
            auto clockAt = [&](int i, const std::optional<int>& m) {
                if (m)
                    st.bind(i, clock[size_t(*m)]);
                else
                    st.bindNull(i);
            };
            // Numbers follow the order of writing, not of play, which the pending queue shuffles
            // slightly.
            st.bind(1, next++).bind(2, lastDayText);
            opt(3, r.tousi);
            opt(4, r.kaisyu);
            st.bind(5, r.syusi);
            opt(6, r.kakutoku);
            st.bind(7, r.shop).bind(8, r.model);
            opt(9, r.games);
            opt(10, r.big);
            opt(11, r.reg);
            opt(12, r.at);
            opt(13, r.ct);
            opt(14, r.minutes);
            clockAt(15, r.start);
            clockAt(16, r.end);
            st.bind(17, r.comment).bind(18, saved);
            if (!st.exec()) {
                m_error = st.error();
                return false;
            }
            return true;
        };

        // Records are mostly typed in the order played; now and then one is typed late (or
        // its date corrected), so numbers and dates do not run quite in step.
        std::deque<Record> pending;
        qint64 cumulative = 0, made = 0;
        for (size_t k = 0; k < days.size(); ++k) {
            const int day = days[k];
            cumulative += base[k];
            // The running total is shared out in proportion and rounded down, so the counts add up
            // exactly to records. With base 4, 5, 3 (sum 12) and 6 records: 2, then 54 / 12 - 2 =
            // 2, then 6 - 4 = 2.
            const qint64 count = cumulative * m_spec.records / sum - made;
            made += count;
            const int era = eraOf(day);
            const int event = eventShops[size_t(day)];
            int shop = -1;
            int clockNow = 9 * 60 + 5 * rng.below(37);  // from 9:00 to 12:00
            for (qint64 j = 0; j < count; ++j) {
                if (event >= 0 && rng.chance(0.7))
                    shop = event;
                else if (shop < 0 || !rng.chance(0.6))  // most days stay in one shop
                    shop = m_preference[era][size_t(rng.skewed(int(m_shops.size()), 3.0))];
                // 20 to 580 minutes in steps of 5, mostly short: u = 0.5 gives 20 + 140 = 160.
                int minutes = 5 * int(std::lround((20 + 560 * std::pow(rng.unit(), 2)) / 5));
                constexpr int closing = 22 * 60 + 45;
                // When a day has used up the clock, play restarts at a random time between 9:00
                // and 18:55.
                if (clockNow + 20 > closing) clockNow = 9 * 60 + 5 * rng.below(120);  // a day of many records
                // Since clockNow is at least 20 minutes before closing, a session lasts at least
                // 20 minutes and ends by 22:45.
                minutes = std::min(minutes, closing - clockNow);
                Record r = session(rng, day, m_shops[size_t(shop)], modelFor(rng, day), clockNow, minutes);
                // Spread evenly, so that every file but the smallest has some.
                const qint64 at = made - count + j;
                auto due = [&](double phase) {
                    // Fires once every 1 / orphanShare records. With share 0.01 it fires on about
                    // one record in a hundred. At share 0 it never fires.
                    return std::floor((double(at) + 1 + phase) * m_spec.orphanShare) >
                           std::floor((double(at) + phase) * m_spec.orphanShare);
                };
                if (!m_goneShops.empty() && due(0)) r.shop = m_goneShops[size_t(rng.below(int(m_goneShops.size())))];
                // The phase of half a period offsets missing models from missing shops. With share
                // 0.01, models are replaced about 50 records after shops.
                if (!m_goneModels.empty() && due(0.5 / std::max(m_spec.orphanShare, 1e-9)))
                    r.model = m_goneModels[size_t(rng.below(int(m_goneModels.size())))];
                clockNow += minutes + 5 * rng.below(7);
                pending.push_back(std::move(r));
                // Holds eight records. Usually the oldest is written; in 2% of cases a random one
                // is, so that record goes in out of order.
                if (pending.size() > 8) {
                    const size_t at = rng.chance(0.02) ? size_t(rng.below(int(pending.size()))) : 0;
                    if (!write(pending[at])) return false;
                    pending.erase(pending.begin() + qsizetype(at));
                }
            }
        }
        // The queue's remainder is written in order after the last day.
        for (const Record& r : pending)
            if (!write(r)) return false;
        while (numbers.chance(m_deleted)) ++next;
        // Stores next, which lies past the last number written and past any numbers skipped after
        // it.
        Stmt counter(m_db, QStringLiteral("UPDATE KanriTbl SET KanriNo = ?"));
        counter.bind(1, next);
        if (!counter.exec()) {
            m_error = counter.error();
            return false;
        }
        return true;
    }

    static constexpr int kEras = 5;

    Db& m_db;
    const SampleSpec& m_spec;
    QDate m_first;
    int m_days = 0;
    double m_deleted = 0;
    QString m_error;

    std::vector<QString> m_areaCodes, m_areaPlaces, m_areaPrefectures, m_makerCodes;
    std::vector<QString> m_goneShops, m_goneModels;
    std::vector<Shop> m_shops;
    std::vector<Model> m_models;  // by release
    std::vector<int> m_released;  // their release days, ascending
    std::vector<int> m_preference[kEras];
    std::vector<std::vector<Rule>> m_shopRules;  // the rules of each shop's events
};

}  // namespace

// Large master tables only: no play records, no gaps in the codes, and no deleted codes for
// records to name.
SampleSpec largeMasters() {
    SampleSpec spec;
    spec.records = 0;
    spec.shops = 500;
    spec.models = 5000;
    spec.areas = 50;
    spec.makers = 100;
    spec.deletedShare = 0;
    spec.orphanShare = 0;
    return spec;
}

bool makeSampleDb(const QString& path, const SampleSpec& spec, QString* error) {
    QString why;
    bool ok = false;
    // A status other than 0 counts as failure, and the status is reported in the error.
    if (const qint16 status = Make_Mdb(path); status != 0) {
        why = QStringLiteral("the database was not created (status %1)").arg(status);
    } else {
        Db db;
        if (!db.open(path)) {
            why = db.lastError();
        } else {
            Txn txn(db);
            Generator g(db, spec);
            // The generator runs only if the transaction started, and commit is attempted only
            // after every table succeeded.
            ok = txn.ok() && g.run(why) && txn.commit();
            if (!ok && why.isEmpty()) why = db.lastError();
        }
    }
    // On success the error is set to an empty string.
    if (error) *error = why;
    return ok;
}
