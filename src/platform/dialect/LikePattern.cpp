/*
 * Reads a Like pattern once into a list of items, then matches whole texts against that list by a
 * walk that can step back to the last any-run. Pattern characters and the text are both case
 * folded, so comparisons are between folded UTF-16 units. A long match asks an optional giveUp
 * callback every 65536 steps.
 */
#include "platform/dialect/LikePattern.h"

namespace {

char16_t folded(QChar c) { return c.toCaseFolded().unicode(); }

}  // namespace

std::optional<LikePattern> LikePattern::read(const QString& pattern, bool percentWildcards) {
    LikePattern out;
    const int n = int(pattern.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = pattern[i];
        Item item;
        if (c == u'*' || (percentWildcards && c == u'%')) {
            // Runs of "*" are one run.
            if (!out.m_items.empty() && out.m_items.back().kind == Item::AnyRun) continue;
            item.kind = Item::AnyRun;
        } else if (c == u'?' || (percentWildcards && c == u'_')) {
            item.kind = Item::One;
        } else if (c == u'#') {
            item.kind = Item::Digit;
        } else if (c == u'[') {
            // The first "]" after the "[" closes the list.
            const int close = int(pattern.indexOf(u']', i + 1));
            if (close < 0) return std::nullopt;
            QString list = pattern.mid(i + 1, close - i - 1);
            i = close;
            item.kind = Item::List;
            // A lone "!" is not a negation, so "[!]" matches the character "!".
            if (list.startsWith(u'!') && list.size() > 1) {
                item.negated = true;
                list.remove(0, 1);
            }
            // "[]" stands for the text of no characters: it matches nothing and takes nothing.
            if (list.isEmpty()) continue;
            // A single wildcard between brackets is that character itself.
            if (list.size() == 1 && !item.negated) {
                item.kind = Item::Char;
                item.c = folded(list[0]);
                out.m_items.push_back(item);
                continue;
            }
            // Example: "[a-cx-]" gives the ranges a–c, x–x and -–-; "[c-a]" makes the whole
            // pattern unreadable.
            for (int k = 0; k < list.size(); ++k) {
                // "a-c" is a range; a "-" first or last is the character itself.
                if (k + 2 < list.size() && list[k + 1] == u'-') {
                    const char16_t from = folded(list[k]), to = folded(list[k + 2]);
                    if (from > to) return std::nullopt;
                    item.ranges.push_back({from, to});
                    k += 2;
                } else {
                    item.ranges.push_back({folded(list[k]), folded(list[k])});
                }
            }
        } else {
            item.c = folded(c);
        }
        out.m_items.push_back(std::move(item));
    }
    return out;
}

// AnyRun is never passed here, because matches handles it before asking; it falls to the default
// false.
bool LikePattern::takes(const Item& item, char16_t c) const {
    switch (item.kind) {
    case Item::One: return true;
    case Item::Digit: return c >= u'0' && c <= u'9';
    case Item::Char: return c == item.c;
    case Item::List: {
        bool in = false;
        for (const auto& [from, to] : item.ranges)
            if (c >= from && c <= to) {
                in = true;
                break;
            }
        // The membership is flipped for "[!...]".
        return in != item.negated;
    }
    default: return false;
    }
}

// starP is the index of the last AnyRun seen and starT the text position it began at; on a
// mismatch the walk resumes just after that AnyRun with it taking one more character. Example:
// "a*b" against "axb" reaches the "*", fails "b" on "x", lets the "*" take "x", then matches "b".
bool LikePattern::matches(const QString& text, const std::function<bool()>& giveUp, bool* gaveUp) const {
    if (gaveUp) *gaveUp = false;
    const QString t = text.toCaseFolded();
    const int n = int(t.size()), m = int(m_items.size());
    int ti = 0, pi = 0, starP = -1, starT = 0;
    qint64 steps = 0;
    while (ti < n) {
        // The callback is asked only when steps reaches a multiple of 65536.
        if (giveUp && (++steps & 0xFFFF) == 0 && giveUp()) {
            if (gaveUp) *gaveUp = true;
            return false;
        }
        if (pi < m && m_items[size_t(pi)].kind == Item::AnyRun) {
            starP = pi++;
            starT = ti;
        } else if (pi < m && takes(m_items[size_t(pi)], t[ti].unicode())) {
            ++ti;
            ++pi;
        } else if (starP >= 0) {
            // The last "*" takes one character more, and the rest is tried again.
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < m && m_items[size_t(pi)].kind == Item::AnyRun) ++pi;
    // Trailing any-runs match the empty rest, so "a*" matches "a".
    return pi == m;
}
