#pragma once
// A small dictionary stored as two parallel lists, {"KeysList": [...], "ValuesList": [...]}, so that the
// record serialiser can keep it inside other records. Lookups are linear; instances hold a few dozen
// entries at most. Entries keep insertion order.
//
// Stored data may break the invariants (a repeated key, lists of different lengths): operations by key
// then find the first occurrence, and no operation ever reads outside ValuesList. An operation that would
// reports the mismatch as TryGetValue does (the dictionary is emptied) and treats the key as absent.

#include "engine/platform/Log.h"
#include "game/core/Tags.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tarvik {

template <class TKey, class TValue>
class SerializableDictionary {
public:
    using KeyValuePair = std::pair<TKey, TValue>;

    template <class F>
    void Fields(F& f) {
        f("KeysList", KeysList);
        f("ValuesList", ValuesList);
    }

    // The value of a present key. Reading an absent key is a caller error: it logs and gives the default.
    TValue Get(const TKey& key) {
        const int index = ValueIndexOf(key);
        if (index >= 0)
            return ValuesList[static_cast<std::size_t>(index)];
        if (index == Absent)
            Engine::Log::Error("Key[{0}] not found", KeyText(key));
        return TValue{};
    }
    // Replaces the value of a present key in place; adds an absent one at the end.
    void Set(const TKey& key, TValue value) {
        const int index = ValueIndexOf(key);
        if (index >= 0) {
            ValuesList[static_cast<std::size_t>(index)] = std::move(value);
        } else {
            Add(key, std::move(value));
        }
    }

    // Live views of the stored lists.
    const std::vector<TKey>& Keys() const { return KeysList; }
    const std::vector<TValue>& Values() const { return ValuesList; }
    int Count() const { return static_cast<int>(KeysList.size()); }
    bool IsReadOnly() const { return false; }

    // Refuses a present key with an error; never fails otherwise.
    void Add(const TKey& key, TValue value) {
        if (ContainsKey(key)) {
            Engine::Log::Error("Key[{0}] already exists", KeyText(key));
            return;
        }
        KeysList.push_back(key);
        ValuesList.push_back(std::move(value));
    }
    void Add(const KeyValuePair& pair) { Add(pair.first, pair.second); }
    void Clear() {
        KeysList.clear();
        ValuesList.clear();
    }
    bool ContainsKey(const TKey& key) const { return IndexOf(key) >= 0; }
    // Whether the key is present with this value.
    bool Contains(const KeyValuePair& pair) {
        const int index = ValueIndexOf(pair.first);
        return index >= 0 && ValuesList[static_cast<std::size_t>(index)] == pair.second;
    }
    bool Remove(const TKey& key) {
        const int index = ValueIndexOf(key);
        if (index < 0)
            return false;
        RemoveAt(index);
        return true;
    }
    // Removes the entry only when the key holds this value.
    bool Remove(const KeyValuePair& pair) {
        const int index = ValueIndexOf(pair.first);
        if (index < 0 || !(ValuesList[static_cast<std::size_t>(index)] == pair.second))
            return false;
        RemoveAt(index);
        return true;
    }
    // The value and true for a present key; the default and false otherwise, also when the stored lists
    // turn out to differ in length (the dictionary is then emptied).
    bool TryGetValue(const TKey& key, TValue& value) {
        const int index = IndexOf(key);
        if (index < 0 || !CheckLists()) {
            value = TValue{};
            return false;
        }
        value = ValuesList[static_cast<std::size_t>(index)];
        return true;
    }
    // False, with an error and both lists emptied, when their lengths differ.
    bool CheckLists() {
        if (KeysList.size() == ValuesList.size())
            return true;
        Engine::Log::Error("SerializableDictionary Exception [KeysList.Count != Values.Count]");
        Clear();
        return false;
    }

    // Enumeration of (key, value) pairs in entry order. It reads the lists afresh at every step; it ends at
    // the shorter list when stored data left them unequal.
    class Iterator {
    public:
        Iterator(const SerializableDictionary* dictionary, std::size_t index) : d_(dictionary), i_(index) {}
        KeyValuePair operator*() const { return {d_->KeysList[i_], d_->ValuesList[i_]}; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(std::default_sentinel_t) const {
            return i_ >= d_->KeysList.size() || i_ >= d_->ValuesList.size();
        }

    private:
        const SerializableDictionary* d_;
        std::size_t i_;
    };
    Iterator begin() const { return {this, 0}; }
    std::default_sentinel_t end() const { return {}; }

private:
    static constexpr int Absent = -1;
    static constexpr int Mismatch = -2;

    int IndexOf(const TKey& key) const {
        for (std::size_t i = 0; i < KeysList.size(); ++i) {
            if (KeysList[i] == key)
                return static_cast<int>(i);
        }
        return Absent;
    }
    // The key's index when its value exists; Absent; or Mismatch after reporting lists of unequal length.
    int ValueIndexOf(const TKey& key) {
        const int index = IndexOf(key);
        if (index < 0 || static_cast<std::size_t>(index) < ValuesList.size())
            return index;
        CheckLists();
        return Mismatch;
    }
    void RemoveAt(int index) {
        KeysList.erase(KeysList.begin() + index);
        ValuesList.erase(ValuesList.begin() + index);
    }
    // Enum keys by their names ("engine"), texts as they are.
    static std::string KeyText(const TKey& key) {
        if constexpr (std::is_enum_v<TKey>) {
            std::string name;
            if constexpr (requires { ToString(key); })
                name = std::string(ToString(key));
            return name.empty() ? std::to_string(static_cast<long long>(key)) : name;
        } else if constexpr (std::is_convertible_v<const TKey&, std::string_view>) {
            return std::string(std::string_view(key));
        } else {
            return fmt::format("{}", key);
        }
    }

    std::vector<TKey> KeysList;
    std::vector<TValue> ValuesList;
};

}  // namespace Tarvik
