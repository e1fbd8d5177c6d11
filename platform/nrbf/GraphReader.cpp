#include "nrbf/GraphReader.h"

namespace nrbf {

const Object* GraphReader::TakeRoot() {
  const Object* root = tree_.Root();
  if (root == nullptr || taken_[tree_.IndexOf(*root)]) return nullptr;
  taken_[tree_.IndexOf(*root)] = 1;
  return root;
}

const Object* GraphReader::Take(const Value& value) {
  const Object* object = tree_.Resolve(value);
  if (object == nullptr) return nullptr;
  uint8_t& taken = taken_[tree_.IndexOf(*object)];
  if (taken) return nullptr;
  taken = 1;
  return object;
}

bool GraphReader::IsClass(const Object& object, const ClassLayout& layout) {
  if (object.kind != Object::Kind::Class) return false;
  const ClassLayout*& matched = matched_[object.info];
  if (matched == &layout) return true;
  if (!tree_.ClassMatches(tree_.Class(object), layout)) return false;
  matched = &layout;
  return true;
}

bool GraphReader::IsSingleArray(const Object& object, const TypeInfo& element) const {
  if (object.kind != Object::Kind::Array) return false;
  const Tree::ArrayInfo& info = tree_.Array(object);
  if (info.arrayType != BinaryArrayType::Single) return false;
  return tree_.TypeMatches(info.element, element);
}

}  // namespace nrbf
