#pragma once
#include <array>
#include <string>
#include <string_view>

namespace effects {

// The full numbering of the modes: each value is the id of the same mode.
// Modes 24 to 27 have no full code.
enum class BlendModeCode : int {
  None = 0,
  Normal,
  Dissolve,
  Darken,
  Multiply,
  ColorBurn,
  LinearBurn,
  DarkerColor,
  Lighten,
  Screen,
  ColorDodge,
  LinearDodge,
  LighterColor,
  Overlay,
  SoftLight,
  HardLight,
  VividLight,
  LinearLight,
  PinLight,
  HardMix,
  Difference,
  Exclusion,
  Subtract,
  Divide
};

// The compact numbering: the 19 modes that are neither flagged nor above 23, in id order.
enum class CompactBlendModeCode : int {
  None = 0,
  Normal,
  Dissolve,
  Darken,
  Multiply,
  ColorBurn,
  LinearBurn,
  Lighten,
  Screen,
  ColorDodge,
  LinearDodge,
  Overlay,
  SoftLight,
  HardLight,
  VividLight,
  LinearLight,
  Exclusion,
  Subtract,
  Divide
};

// One of the 28 blend modes: an id (0 to 27), a lookup name, a list name and
// whether render mode 1 has no blend state for it. The catalogue's definitions
// are built once and shared: two references to one mode are one object.
class BlendModeDefinition {
 public:
  static constexpr int Count = 28;

  BlendModeDefinition() = default;
  BlendModeDefinition(int id, std::string name, std::string altName, bool flag)
      : id(id), name(std::move(name)), altName(std::move(altName)), flag(flag) {}

  int id = -1;
  std::string name;     // what FromName matches and ToName answers
  std::string altName;  // what the name lists hold
  bool flag = false;    // no blend state in render mode 1

  // Lookups answer mode 1 when nothing matches; names match exactly, case included.
  static const BlendModeDefinition& FromName(std::string_view name);
  static const BlendModeDefinition& FromId(int id);
  static const BlendModeDefinition& FromIdOrDefault(int id);
  static const std::string& ToName(const BlendModeDefinition& definition) { return definition.name; }
  static int ToId(const BlendModeDefinition& definition) { return definition.id; }
  explicit operator int() const { return id; }

  // The modes one fixed-function blend state renders.
  static bool IsHardwareBlendable(int id);
  static int ToCompactCode(int fullCode);
  static int FromCompactCode(int compactCode);

  static const std::array<std::string, 19>& CompactListNames();
  static const std::array<std::string, Count>& ListNamesA();
  static const std::array<std::string, Count>& ListNamesB();
};

}  // namespace effects
