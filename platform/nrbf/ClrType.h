#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "nrbf/ObjectWriter.h"
#include "nrbf/Tree.h"
#include "nrbf/Types.h"

namespace nrbf {

// The class library's name for a C++ type used as a member, element or generic argument.
//   Name(), Library() (empty for the class library's own types), primitive (None for classes)
template <class T>
struct ClrType;

template <>
struct ClrType<int32_t> {
  static constexpr PrimitiveType primitive = PrimitiveType::Int32;
  static std::string_view Name() { return "System.Int32"; }
  static std::string_view Library() { return {}; }
  static int32_t From(const Value& v) { return v.AsInt32(); }
};

template <>
struct ClrType<bool> {
  static constexpr PrimitiveType primitive = PrimitiveType::Boolean;
  static std::string_view Name() { return "System.Boolean"; }
  static std::string_view Library() { return {}; }
  static bool From(const Value& v) { return v.AsBoolean(); }
};

template <>
struct ClrType<float> {
  static constexpr PrimitiveType primitive = PrimitiveType::Single;
  static std::string_view Name() { return "System.Single"; }
  static std::string_view Library() { return {}; }
  static float From(const Value& v) { return v.AsSingle(); }
};

// A class of the graph held by shared pointer; ClassTraits<T> gives its layout.
template <class T>
struct ClrType<std::shared_ptr<T>> {
  static constexpr PrimitiveType primitive = PrimitiveType::None;
  static std::string_view Name() { return ClassTraits<T>::Layout().name; }
  static std::string_view Library() { return ClassTraits<T>::Layout().library; }
};

// "[Name, Library]", the form of a generic argument in a type name.
template <class T>
std::string GenericArgument() {
  std::string_view library = ClrType<T>::Library();
  std::string s = "[";
  s += ClrType<T>::Name();
  s += ", ";
  s += library.empty() ? MscorlibName : library;
  s += "]";
  return s;
}

// The member type of a C++ type (primitives and classes).
template <class T>
TypeInfo MemberTypeOf() {
  if constexpr (ClrType<T>::primitive != PrimitiveType::None) {
    return TypeInfo::Primitive(ClrType<T>::primitive);
  } else {
    return TypeInfo::Class(std::string(ClrType<T>::Name()), std::string(ClrType<T>::Library()));
  }
}

}  // namespace nrbf
