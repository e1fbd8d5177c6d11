/*
 * Checks tree objects against expected layouts and hands the root out once, through the same marks
 * that Take uses.
 */
#include "nrbf/GraphReader.h"

namespace nrbf {

const Object* GraphReader::TakeRoot() {
  const Object* root = tree_.Root();
  if (root == nullptr || taken_[tree_.IndexOf(*root)].taken) return nullptr;
  taken_[tree_.IndexOf(*root)].taken = true;
  return root;
}

// Remembers the layout's address for the object's class so that IsClass can skip the comparison
// next time; the layout must therefore stay at that address.
bool GraphReader::Matches(const Object& object, const ClassLayout& layout) {
  if (!tree_.ClassMatches(tree_.Class(object), layout)) return false;
  matched_[object.info] = &layout;
  return true;
}

bool GraphReader::IsSingleArray(const Object& object, const TypeInfo& element) const {
  if (object.kind != Object::Kind::Array) return false;
  const Tree::ArrayInfo& info = tree_.Array(object);
  if (info.arrayType != BinaryArrayType::Single) return false;
  return tree_.TypeMatches(info.element, element);
}

}  // namespace nrbf
