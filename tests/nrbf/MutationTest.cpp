// Seeded mutations of real streams: the reader answers or rejects, and never reads outside
// its data (the sanitizers watch).
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "nrbf/Tree.h"

namespace {

// Damages copies of the fixture files and hands them to nrbf::Tree::Parse. One test cuts each file
// at every shorter length and expects a rejection; the other sends each file through Mutate again
// and again and gives whatever still decodes to Walk, which reads the values, texts, references
// and member names. The fixed seed repeats the same edits on each run with the same standard
// library.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(PUZZLE_SOURCE_DIR) + "/tests/nrbf/fixtures/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const char* const Fixtures[] = {
    "dotnet-runtime/list_int_5_7_9.bin",    "dotnet-runtime/list_point_2.bin",
    "dotnet-runtime/dict_int_int_cap4.bin", "dotnet-runtime/dict_string_string_a1_b2.bin",
    "sharplearning/dict_string_int_5.bin",
};

// Touches everything a decoded tree hands out.
void Walk(const nrbf::Tree& tree) {
  for (const nrbf::Object& o : tree.objects()) {
    if (o.kind == nrbf::Object::Kind::String) {
      ASSERT_LE(tree.Text(o).size(), 1u << 20);
      continue;
    }
    for (const nrbf::Value& v : tree.Values(o)) {
      if (v.IsReference()) {
        // A tree that was accepted must have a target for each reference. A failure here leaves
        // only Walk, and the caller goes on with the next mutation.
        ASSERT_NE(tree.Resolve(v), nullptr);
      }
    }
    if (o.kind == nrbf::Object::Kind::Class) {
      for (const auto& m : tree.Members(tree.Class(o))) (void)tree.MemberName(m);
    }
  }
}

// Works on its own copy, so the caller's bytes stay whole for the next round, and makes one to
// four edits. The loop also stops once the string is empty: pick(0) would wrap n - 1 to the
// largest size.
std::string Mutate(std::string s, std::mt19937& rng) {
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  int edits = 1 + static_cast<int>(pick(4));
  for (int e = 0; e < edits && !s.empty(); ++e) {
    std::size_t at = pick(s.size());
    switch (pick(5)) {
      case 0: s[at] = static_cast<char>(s[at] ^ (1 << pick(8))); break;
      case 1: s[at] = static_cast<char>(pick(256)); break;
      case 2: {  // a length or id field set to an extreme
        static const uint32_t extremes[] = {0, 1, 0x7F, 0xFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x10000};
        uint32_t v = extremes[pick(8)];
        // Writes the number lowest byte first, as the format stores it: 0x10000 becomes 00 00 01
        // 00. Near the end only the bytes that fit are replaced, so the length stays the same.
        for (int i = 0; i < 4 && at + static_cast<std::size_t>(i) < s.size(); ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
        break;
      }
      case 3: s.erase(at, 1 + pick(8)); break;
      // Repeats a piece of up to 16 bytes from elsewhere in the stream, which can duplicate whole
      // ids or records. substr makes a copy before the insertion moves anything.
      case 4: s.insert(at, s.substr(pick(s.size()), 1 + pick(16))); break;
    }
  }
  return s;
}

TEST(NrbfMutation, EveryTruncationIsRejected) {
  for (const char* name : Fixtures) {
    std::string bytes = Fixture(name);
    ASSERT_TRUE(nrbf::Tree::Parse(bytes).has_value()) << name;
    // Starts with no bytes at all and stops one byte short of the full file, so even a stream
    // lacking just its last byte must be refused.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      EXPECT_FALSE(nrbf::Tree::Parse(bytes.substr(0, n)).has_value()) << name << " cut at " << n;
    }
  }
}

TEST(NrbfMutation, RandomCorruptionsNeverCrash) {
  std::mt19937 rng(20240611);
  int decoded = 0;
  for (const char* name : Fixtures) {
    std::string bytes = Fixture(name);
    for (int i = 0; i < 2000; ++i) {
      auto tree = nrbf::Tree::Parse(Mutate(bytes, rng));
      if (!tree) continue;
      ++decoded;
      Walk(*tree);
    }
  }
  // Edits of value bytes keep a stream well formed; most others break it.
  EXPECT_GT(decoded, 0);
  // Five files with 2000 rounds each make 10000 attempts, so this demands at least one rejection.
  EXPECT_LT(decoded, 10000);
}

}  // namespace
