/*
 * Stores rules in a vector, with a parallel vector of keys and a hash from case-folded key to
 * vector index. Add appends to both vectors; Remove erases from both, then rebuilds the hash
 * because every later index moves down.
 */
#include "styles/CSSStyleCollection.h"

int CSSStyleCollection::indexOfKey(const QString &key) const {
    if (key.isEmpty())
        return -1;
    return positions.value(key.toCaseFolded(), -1);
}

CSSStyleCollection::Rule CSSStyleCollection::Add(const CSSstyle &rule, const QString &sKey) {
    // An empty key never finds a match, so any number of rules may be added without a key.
    if (indexOfKey(sKey) >= 0)
        return nullptr;
    auto stored = std::make_shared<CSSstyle>(rule);
    if (!sKey.isEmpty())
        positions.insert(sKey.toCaseFolded(), int(rules.size()));
    rules.push_back(stored);
    keys.push_back(sKey);
    return stored;
}

CSSStyleCollection::Rule CSSStyleCollection::Item(int position) const {
    if (position < 1 || position > Count())
        return nullptr;
    return rules[size_t(position - 1)];
}

CSSStyleCollection::Rule CSSStyleCollection::Item(const QString &key) const {
    const int i = indexOfKey(key);
    return i < 0 ? nullptr : rules[size_t(i)];
}

bool CSSStyleCollection::Remove(int position) {
    if (position < 1 || position > Count())
        return false;
    rules.erase(rules.begin() + (position - 1));
    keys.erase(keys.begin() + (position - 1));
    // Removing position 2 of four moves the rules at indexes 2 and 3 to 1 and 2, so every stored
    // index is computed again.
    positions.clear();
    for (size_t i = 0; i < keys.size(); ++i)
        if (!keys[i].isEmpty())
            positions.insert(keys[i].toCaseFolded(), int(i));
    return true;
}

bool CSSStyleCollection::Remove(const QString &key) {
    const int i = indexOfKey(key);
    return i >= 0 && Remove(i + 1);
}
