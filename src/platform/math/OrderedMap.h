// A map and a set that keep their entries in the order of insertion, with the standard containers' interface.
//
// Both are one array searched from the front, which suits the tens of entries that they hold in the game and asks
// nothing of a key but ==. Inserting and erasing invalidate references and iterators, as in std::vector.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace Platform {

// Each key occurs once: additions go through try_emplace, which searches before it appends.
// Iterators expose the key as writable, unlike those of std::map, so code that walks the entries
// must leave first alone, or find may stop at the wrong entry.
template<class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    // The first of two equal keys wins: {{1, a}, {2, b}, {1, c}} holds 1 with a, then 2 with b.
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries)
            insert(entry);
    }

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }
    void reserve(size_t count) { m_entries.reserve(count); }

    // K may be any type that compares with Key, so a map with std::string keys can be searched by
    // std::string_view without building a string.
    template<class K = Key>
    iterator find(const K& key) {
        return std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; });
    }
    template<class K = Key>
    const_iterator find(const K& key) const {
        return std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; });
    }
    template<class K = Key>
    bool contains(const K& key) const {
        return find(key) != end();
    }

    /// The key's value, or null.
    template<class K = Key>
    Value* TryGet(const K& key) {
        // The pointer leads into the array and goes stale with the next insertion or erasure.
        const auto found = find(key);
        return found == end() ? nullptr : &found->second;
    }
    template<class K = Key>
    const Value* TryGet(const K& key) const {
        const auto found = find(key);
        return found == end() ? nullptr : &found->second;
    }

    template<class K = Key>
    Value& at(const K& key) {
        return Checked(TryGet(key));
    }
    template<class K = Key>
    const Value& at(const K& key) const {
        return Checked(TryGet(key));
    }
    // A missing key is appended with a value built from no arguments, so a number starts at 0. Use
    // find, TryGet or at to look without inserting.
    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    /// Leaves an existing entry as it is.
    template<class... Args>
    std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
        // Returns before the arguments are used, so a value passed here by std::move is still
        // intact if the key exists.
        if (const auto found = find(key); found != end())
            return {found, false};
        // Builds the pair in place from two argument lists, so Value need not be movable into a
        // temporary first. The key is copied.
        m_entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                               std::forward_as_tuple(std::forward<Args>(args)...));
        return {end() - 1, true};
    }
    std::pair<iterator, bool> emplace(const Key& key, Value value) { return try_emplace(key, std::move(value)); }
    std::pair<iterator, bool> insert(value_type entry) { return try_emplace(entry.first, std::move(entry.second)); }
    /// An existing entry keeps its place.
    std::pair<iterator, bool> insert_or_assign(const Key& key, Value value) {
        const auto found = find(key);
        if (found == end())
            return try_emplace(key, std::move(value));
        // Assigning in place is what keeps the entry's position; erasing and inserting again would
        // send it to the end.
        found->second = std::move(value);
        return {found, false};
    }

    // Later entries shift down and keep their order. A loop that erases must go on from the
    // returned iterator.
    iterator erase(const_iterator position) { return m_entries.erase(position); }
    size_t erase(const Key& key) {
        const auto found = find(key);
        if (found == end())
            return 0;
        m_entries.erase(found);
        return 1;
    }
    // The predicate receives the whole pair. This takes one pass, where separate erase calls would
    // shift the tail each time. Returns the number removed.
    template<class Predicate>
    size_t EraseIf(Predicate predicate) {
        return std::erase_if(m_entries, predicate);
    }

    // Order counts: the same entries inserted in another order compare unequal.
    bool operator==(const OrderedMap&) const = default;

private:
    // T is deduced as const or not, so one helper serves both versions of at.
    template<class T>
    static T& Checked(T* value) {
        if (!value)
            throw std::out_of_range("The key is not in the map");
        return *value;
    }

    std::vector<value_type> m_entries;
};

// The set counterpart of OrderedMap, with the same search and the same rule of one entry per key.
// Both iterator names are the constant one, so a key cannot be altered in place to equal another.
template<class Key>
class OrderedSet {
public:
    using key_type = Key;
    using value_type = Key;
    using const_iterator = typename std::vector<Key>::const_iterator;
    using iterator = const_iterator;

    OrderedSet() = default;
    OrderedSet(std::initializer_list<Key> keys) {
        for (const Key& key : keys)
            insert(key);
    }

    iterator begin() const { return m_keys.begin(); }
    iterator end() const { return m_keys.end(); }
    size_t size() const { return m_keys.size(); }
    bool empty() const { return m_keys.empty(); }
    void clear() { m_keys.clear(); }
    void reserve(size_t count) { m_keys.reserve(count); }

    template<class K = Key>
    iterator find(const K& key) const {
        return std::find(begin(), end(), key);
    }
    template<class K = Key>
    bool contains(const K& key) const {
        return find(key) != end();
    }

    // The key arrives by value and is moved into the array only when it is new; a duplicate is
    // dropped and the iterator leads to the key already there.
    std::pair<iterator, bool> insert(Key key) {
        if (const auto found = find(key); found != end())
            return {found, false};
        m_keys.push_back(std::move(key));
        return {end() - 1, true};
    }
    iterator erase(iterator position) { return m_keys.erase(position); }
    // Returns 0 or 1, as a key occurs at most once.
    size_t erase(const Key& key) {
        const auto found = find(key);
        if (found == end())
            return 0;
        m_keys.erase(found);
        return 1;
    }
    template<class Predicate>
    size_t EraseIf(Predicate predicate) {
        return std::erase_if(m_keys, predicate);
    }

    // Compares position by position, so {1, 2} and {2, 1} differ.
    bool operator==(const OrderedSet&) const = default;

private:
    // Position records insertion order; a key erased and inserted again goes to the end.
    std::vector<Key> m_keys;
};

} // namespace Platform
