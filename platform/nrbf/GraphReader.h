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
  explicit GraphReader(const Tree& tree) : tree_(tree), taken_(tree.objects().size()), matched_(tree.ClassCount()) {}

  const Tree& tree() const { return tree_; }

  // The root object, taken.
  const Object* TakeRoot();
  // The object a value refers to, taken; none for any other value and for an object
  // taken before.
  const Object* Take(const Value& value) {
    const Object* object = tree_.Resolve(value);
    if (object == nullptr) return nullptr;
    bool& taken = taken_[tree_.IndexOf(*object)].taken;
    if (taken) return nullptr;
    taken = true;
    return object;
  }
  // Whether the object is of the class `layout` describes, names and member types alike.
  bool IsClass(const Object& object, const ClassLayout& layout) {
    if (object.kind != Object::Kind::Class) return false;
    // Objects of one class share its metadata, which is compared once.
    return matched_[object.info] == &layout || Matches(object, layout);
  }
  // Whether the object is an array of one dimension from 0 with elements of `element`.
  bool IsSingleArray(const Object& object, const TypeInfo& element) const;
  ValueSpan Values(const Object& object) const { return tree_.Values(object); }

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
  bool Matches(const Object& object, const ClassLayout& layout);

  const Tree& tree_;
  // A flag per object of the tree (a bool, which unlike a byte aliases nothing else).
  struct Mark {
    bool taken = false;
  };
  std::vector<Mark> taken_;
  std::vector<const ClassLayout*> matched_;
  std::vector<std::pair<const Object*, std::shared_ptr<const void>>> shared_;
};

}  // namespace nrbf
