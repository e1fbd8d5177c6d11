#pragma once
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "nrbf/Tree.h"
#include "nrbf/Types.h"

namespace nrbf {

// Maps a decoded tree onto objects of an expected shape. Each object may be taken once,
// which keeps shared and cyclic graphs out; objects meant to be shared (a dictionary's
// comparer) are looked at without taking them.
class GraphReader {
 public:
  explicit GraphReader(const Tree& tree) : tree_(tree), taken_(tree.objects().size(), 0), matched_(tree.ClassCount()) {}

  const Tree& tree() const { return tree_; }

  // The root object, taken.
  const Object* TakeRoot();
  // The object a value refers to, taken; none for any other value and for an object
  // taken before.
  const Object* Take(const Value& value);
  // Whether the object is of the class `layout` describes, names and member types alike.
  bool IsClass(const Object& object, const ClassLayout& layout);
  // Whether the object is an array of one dimension from 0 with elements of `element`.
  bool IsSingleArray(const Object& object, const TypeInfo& element) const;
  std::span<const Value> Values(const Object& object) const { return tree_.Values(object); }

  // One C++ object per object of the tree, shared by everything that refers to it.
  template <class T>
  std::shared_ptr<const T> Shared(const Object& object) {
    for (const auto& [o, p] : shared_) {
      if (o == &object) return std::static_pointer_cast<const T>(p);
    }
    auto p = std::make_shared<const T>();
    shared_.emplace_back(&object, p);
    return p;
  }

 private:
  const Tree& tree_;
  std::vector<uint8_t> taken_;
  std::vector<const ClassLayout*> matched_;
  std::vector<std::pair<const Object*, std::shared_ptr<const void>>> shared_;
};

}  // namespace nrbf
