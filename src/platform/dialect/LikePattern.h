#pragma once
// The patterns of the dialect's Like: "*" any run of characters, "?" one character, "#" one
// digit, "[a-c]" one character of a list or range, "[!a-c]" one not in it; a wildcard
// between brackets ("[*]") stands for itself. The connection of the query window's upper
// box and of the chart window also takes "%" and "_" for "*" and "?" (Wildcards::Ado in
// JetSql.h). Letters match without regard to case.
//
// A match walks back to the last "*" at most, so its time grows with the text times the
// pattern at worst; the caller hands in a way to ask whether to give up meanwhile.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class LikePattern {
public:
    // The pattern read; nothing when it cannot be read (a "[" without its "]", a range
    // from a later to an earlier character).
    static std::optional<LikePattern> read(const QString& pattern, bool percentWildcards);

    // Whether all of `text` matches. `giveUp` is asked now and then on long work; once it
    // says yes, the answer is false and `gaveUp` is set.
    bool matches(const QString& text, const std::function<bool()>& giveUp = {}, bool* gaveUp = nullptr) const;

private:
    struct Item {
        enum Kind { AnyRun, One, Digit, List, Char } kind = Char;
        char16_t c = 0;        // Char: the character, case folded
        bool negated = false;  // List: none of
        std::vector<std::pair<char16_t, char16_t>> ranges;  // List: inclusive, case folded
    };
    bool takes(const Item& item, char16_t c) const;
    std::vector<Item> m_items;
};
