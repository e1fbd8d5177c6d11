/*
 * Keeps the shared table of blend modes and translates between ids, names and compact codes. The
 * first call to C() builds the catalogue from kModes, and later lookups hand out references into
 * it. FromName and FromId search it in order and fall back to mode 1, while the code conversions
 * and IsHardwareBlendable work from constants without touching it.
 */
#include "effects/BlendModeDefinition.h"

namespace effects {
namespace {

struct ModeText {
  const char* name;     // lookup name, as in CSS where CSS has the mode
  const char* altName;  // list name, as designers read it
  bool flag;
};

// By id.
constexpr ModeText kModes[BlendModeDefinition::Count] = {
    {"none", "None", false},
    {"normal", "Normal", false},
    {"dissolve", "Dissolve", false},
    {"darken", "Darken", false},
    {"multiply", "Multiply", false},
    {"color-burn", "Color Burn", false},
    {"linear-burn", "Linear Burn", false},
    {"darker-color", "Darker Color", true},
    {"lighten", "Lighten", false},
    {"screen", "Screen", false},
    {"color-dodge", "Color Dodge", false},
    {"linear-dodge", "Linear Dodge (Add)", false},
    {"lighter-color", "Lighter Color", true},
    {"overlay", "Overlay", false},
    {"soft-light", "Soft Light", false},
    {"hard-light", "Hard Light", false},
    {"vivid-light", "Vivid Light", false},
    {"linear-light", "Linear Light", false},
    {"pin-light", "Pin Light", true},
    {"hard-mix", "Hard Mix", true},
    {"difference", "Difference", true},
    {"exclusion", "Exclusion", false},
    {"subtract", "Subtract", false},
    {"divide", "Divide", false},
    {"hue", "Hue", true},
    {"saturation", "Saturation", true},
    {"color", "Color", true},
    {"luminosity", "Luminosity", true},
};

// Full codes of the compact numbering, by compact code.
constexpr int kCompactToFull[19] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 13, 14, 15, 16, 17, 21, 22, 23};

struct Catalogue {
  // Held in the order they are made and searched: ids 1 to 27, then 0.
  std::array<BlendModeDefinition, BlendModeDefinition::Count> modes;
  std::array<std::string, 19> compactNames;
  std::array<std::string, BlendModeDefinition::Count> namesA, namesB;

  // The modes array must be filled first, because ById reads it for the name lists below. Slot i
  // takes id (i + 1) % 28, so slot 0 holds mode 1 and slot 27 holds mode 0.
  Catalogue() {
    for (int i = 0; i < BlendModeDefinition::Count; ++i) {
      const int id = (i + 1) % BlendModeDefinition::Count;
      modes[static_cast<std::size_t>(i)] = BlendModeDefinition(id, kModes[id].name, kModes[id].altName, kModes[id].flag);
    }
    for (std::size_t k = 0; k < compactNames.size(); ++k) compactNames[k] = ById(kCompactToFull[k]).altName;
    for (int id = 0; id < BlendModeDefinition::Count; ++id) {
      namesA[static_cast<std::size_t>(id)] = ById(id).altName;
      namesB[static_cast<std::size_t>(id)] = ById(id).altName;
    }
  }
  // Undoes the shift of the constructor: id 1 gives (1 + 27) % 28 = 0 and id 0 gives 27. Nothing
  // checks the range here, so ids from outside go through FromId.
  const BlendModeDefinition& ById(int id) const {
    return modes[static_cast<std::size_t>((id + BlendModeDefinition::Count - 1) % BlendModeDefinition::Count)];
  }
};

const Catalogue& C() {
  // Lives until the program ends, so callers may hold on to the references they get.
  static const Catalogue catalogue;
  return catalogue;
}

const BlendModeDefinition& Default() { return C().ById(1); }

}  // namespace

const BlendModeDefinition& BlendModeDefinition::FromName(std::string_view name) {
  for (const BlendModeDefinition& d : C().modes) {
    if (d.name == name) return d;
  }
  return Default();
}

// Compares ids instead of indexing, so -1 or 28 finds no match and gets mode 1.
const BlendModeDefinition& BlendModeDefinition::FromId(int id) {
  for (const BlendModeDefinition& d : C().modes) {
    if (d.id == id) return d;
  }
  return Default();
}

const BlendModeDefinition& BlendModeDefinition::FromIdOrDefault(int id) { return FromId(id); }

bool BlendModeDefinition::IsHardwareBlendable(int id) {
  switch (id) {
    // The two-state modes 13 to 16 and 21 are absent, which sends them to another shader in
    // GetShaderName.
    case 0: case 1: case 2: case 3: case 4: case 5: case 6:
    case 8: case 9: case 10: case 11: case 17: case 22: case 23:
      return true;
    default:
      return false;
  }
}

// Full code 13 sits at k = 11 and answers 11. Codes outside the table, such as 7 or 24, answer 1,
// so they do not survive a round trip.
int BlendModeDefinition::ToCompactCode(int fullCode) {
  for (int k = 0; k < 19; ++k) {
    if (kCompactToFull[k] == fullCode) return k;
  }
  return 1;
}

int BlendModeDefinition::FromCompactCode(int compactCode) {
  // Compact 7 gives 8 and 18 gives 23; 19 or -1 fails the range test and gives 1.
  return compactCode >= 0 && compactCode < 19 ? kCompactToFull[compactCode] : 1;
}

const std::array<std::string, 19>& BlendModeDefinition::CompactListNames() { return C().compactNames; }
const std::array<std::string, BlendModeDefinition::Count>& BlendModeDefinition::ListNamesA() { return C().namesA; }
const std::array<std::string, BlendModeDefinition::Count>& BlendModeDefinition::ListNamesB() { return C().namesB; }

}  // namespace effects
