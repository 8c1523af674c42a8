#pragma once
// A dictionary that also keeps parallel key and value lists, for asset serialisation.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Tolvar::Utilities {

/// Key → value map in insertion order, with `keys` and `values` lists kept for serialisation.
template <class K, class V>
class SerializedDictionary {
 public:
  std::vector<K> keys;
  std::vector<V> values;

  SerializedDictionary() = default;
  /// Copies every pair of `source` in its enumeration order.
  template <class Map>
  explicit SerializedDictionary(const Map& source) {
    for (const auto& [k, v] : source) {
      keys.push_back(k);
      values.push_back(v);
      Set(k, v);
    }
  }

  /// Refills the lists from the dictionary's pairs.
  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (const auto& k : order_) {
      keys.push_back(k);
      values.push_back(map_.at(k));
    }
  }
  /// Rebuilds the dictionary from the lists; mismatched lengths keep only the pairs both lists have.
  void OnAfterDeserialize() {
    map_.clear();
    order_.clear();
    if (keys.size() != values.size())
      vesk::Debug::LogError("Tried to deserialize a SerializableDictionary, but the amount of keys (" +
                            std::to_string(keys.size()) + ") does not match the number of values (" +
                            std::to_string(values.size()) + ") which indicates that something went wrong");
    size_t n = std::min(keys.size(), values.size());
    for (size_t i = 0; i < n; ++i) Set(keys[i], values[i]);
  }

  void Set(const K& k, const V& v) {
    auto [it, inserted] = map_.insert_or_assign(k, v);
    if (inserted) order_.push_back(k);
  }
  V& operator[](const K& k) {
    if (!map_.count(k)) Set(k, V{});
    return map_.at(k);
  }
  bool ContainsKey(const K& k) const { return map_.count(k) != 0; }
  /// Removes the key; false when it was absent.
  bool Remove(const K& k) {
    if (!map_.erase(k)) return false;
    order_.erase(std::find(order_.begin(), order_.end(), k));
    return true;
  }
  bool TryGetValue(const K& k, V& out) const {
    auto it = map_.find(k);
    if (it == map_.end()) return false;
    out = it->second;
    return true;
  }
  const V* Find(const K& k) const {
    auto it = map_.find(k);
    return it == map_.end() ? nullptr : &it->second;
  }
  size_t Count() const { return map_.size(); }
  const std::vector<K>& Keys() const { return order_; }

 private:
  std::map<K, V> map_;
  std::vector<K> order_;
};

}  // namespace Tolvar::Utilities
