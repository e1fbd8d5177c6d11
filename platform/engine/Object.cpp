#include "engine/Object.h"

namespace engine {
namespace {
std::int64_t NextId() {
  static std::int64_t next = 1;
  return next++;
}
}  // namespace

Object::Object() : life_(std::make_shared<detail::Life>()), id_(NextId()) { life_->object = this; }
Object::Object(std::string name) : Object() { name_ = std::move(name); }
Object::~Object() { life_->object = nullptr; }

void Object::Destroy(Object* obj) {
  if (obj) obj->MarkForDestroy();
}

void Object::DestroyImmediate(Object* obj) {
  if (obj) obj->DestroyNow();
}

// Plain objects (assets) are owned by their loaders; destroying one only kills its handles.
void Object::DestroyNow() { life_->object = nullptr; }
void Object::MarkForDestroy() { DestroyNow(); }

}  // namespace engine
