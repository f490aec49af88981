#pragma once
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "styles/CSSstyle.h"

// Style rules in the order they were added, reachable by position (1..Count) or by key.
// Keys ignore letter case; a rule added with an empty key has none and is reached by position.
class CSSStyleCollection {
public:
    using Rule = std::shared_ptr<CSSstyle>;

    // Stores a copy of `rule` (every field and Status) and returns it; nullptr when `sKey` is
    // already held in any case, and the collection keeps the rule it had.
    Rule Add(const CSSstyle &rule, const QString &sKey = QString());
    // By 1-based position or by key; nullptr when there is no such rule.
    Rule Item(int position) const;
    Rule Item(const QString &key) const;
    int Count() const { return int(rules.size()); }
    // False when there is no such rule.
    bool Remove(int position);
    bool Remove(const QString &key);

    // Enumeration in insertion order.
    std::vector<Rule>::const_iterator begin() const { return rules.begin(); }
    std::vector<Rule>::const_iterator end() const { return rules.end(); }

private:
    int indexOfKey(const QString &key) const;

    std::vector<Rule> rules;
    std::vector<QString> keys;  // parallel to rules; empty for a rule without a key
    QHash<QString, int> positions;  // case-folded key -> index, so a large sheet reads quickly
};
