/*
 * Decodes a serialized object stream into the flat tables of a Tree, then answers questions about
 * its decimals, libraries and types. Tree::Parse moves the bytes into the tree and runs a Parser
 * over them. Run takes the top-level records, ObjectRecord sends each to its class, array or
 * string method, and class and array records read their contents through Slot, which may meet
 * further records inline. Names and texts are kept as offsets into the bytes, not pointers, so a
 * tree can be moved or copied. References may name later objects, so they are checked only after
 * the message end.
 */
#include "nrbf/Tree.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace nrbf {

// Gives the number only for a Single, whose payload holds the raw IEEE bits: 0x3F800000 comes back
// as 1.0f.
float Value::AsSingle() const { return std::bit_cast<float>(payload); }

namespace {
// Nesting of inline records; the streams the class library writes nest two deep.
constexpr int MaxDepth = 64;
// The runtime's largest array rank.
constexpr int32_t MaxRank = 32;

// Char and Decimal are named apart because their encoded length varies, so they cannot be
// recognised by a fixed size.
bool IsValuePrimitive(PrimitiveType type) {
  return PrimitiveSize(type) > 0 || type == PrimitiveType::Char || type == PrimitiveType::Decimal;
}

// The little-endian 32-bit word at `p`.
uint32_t LoadLittle32(const uint8_t* p) {
  // Each byte is widened before its shift, so a top byte of 0x80 or more does not shift into the
  // sign bit of an int.
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// A fixed-size primitive of `size` bytes at `p` (stream offset `at`) as a value's payload: its
// bits, or for an 8-byte value its offset.
uint32_t FixedPayload(const uint8_t* p, int size, uint32_t at) {
  // Small values are zero-extended, not sign-extended: the two bytes FE FF give 65534. Eight bytes
  // do not fit the 32-bit payload, so their offset is stored and Tree::Bits reads them later.
  return size == 1   ? p[0]
         : size == 2 ? static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8
         : size == 4 ? LoadLittle32(p)
                     : at;
}
}  // namespace

// Every reading method answers false on failure and its caller passes that straight up, so after a
// false neither the cursor nor the half-filled tables may be used further.
class Parser {
 public:
  // The cursor points into the tree's own bytes, so these must be in place before the parser is
  // made and stay unchanged until Run returns.
  explicit Parser(Tree& tree)
      : t_(tree),
        begin_(reinterpret_cast<const uint8_t*>(tree.bytes_.data())),
        p_(begin_),
        end_(begin_ + tree.bytes_.size()) {}

  bool Run();
  std::string error;

 private:
  // Keeps only the first message, and answers false so that callers can return it directly. The
  // offset is where the cursor stands now, which is often just past the offending byte or word.
  bool Fail(const char* why) {
    if (error.empty()) error = std::string(why) + " at offset " + std::to_string(p_ - begin_);
    return false;
  }
  std::size_t Left() const { return static_cast<std::size_t>(end_ - p_); }
  uint32_t Offset() const { return static_cast<uint32_t>(p_ - begin_); }

  bool U8(uint8_t& v) {
    if (p_ == end_) return Fail("stream ends early");
    v = *p_++;
    return true;
  }
  bool I32(int32_t& v) {
    if (Left() < 4) return Fail("stream ends early");
    v = static_cast<int32_t>(LoadLittle32(p_));
    p_ += 4;
    return true;
  }
  // Reads a signed word that must not be negative; `what` is the message for when it is. Zero
  // passes, so callers with a higher minimum check that themselves.
  bool Count(int32_t& v, const char* what) {
    if (!I32(v)) return false;
    if (v < 0) return Fail(what);
    return true;
  }
  bool Text(uint32_t& offset, uint32_t& length);
  bool Primitive(PrimitiveType type, Value& v);
  bool PrimitiveTypeByte(PrimitiveType& type);
  bool AdditionalInfo(TypeRef& type);
  bool Library();
  bool Register(int32_t id, uint32_t index);
  bool ObjectRecord(RecordType tag, int depth, bool topLevel, int32_t& id);
  bool ClassRecord(RecordType tag, int depth, int32_t& id);
  bool ArrayRecord(RecordType tag, int depth, int32_t& id);
  bool StringRecord(int32_t& id);
  // One member value or, in an array, one element or a run of nulls (`room` slots left).
  bool Slot(const TypeRef& type, int32_t room, int depth, Value& v);

  // Ids that member references named, checked once every object is known.
  std::vector<int32_t> references_;
  // Tables of the tree can reallocate whenever a nested record is read, so methods keep indices
  // into them, or copies, across such calls.
  Tree& t_;
  const uint8_t* begin_;
  const uint8_t* p_;
  const uint8_t* end_;
};

// The length comes first, seven bits a byte with the lowest group first, the high bit saying that
// another byte follows. The bytes 96 01 give 0x16 + (1 << 7) = 150. The text itself is neither
// copied nor decoded; only its place is recorded.
bool Parser::Text(uint32_t& offset, uint32_t& length) {
  uint32_t n = 0;
  for (int shift = 0;; shift += 7) {
    uint8_t b = 0;
    if (!U8(b)) return false;
    // The fifth byte may add only three bits, which keeps the length below 2^31. The mask also
    // covers the continuation bit, so the loop ends here at the latest and the shift never passes
    // 28.
    if (shift == 28 && (b & 0xF8) != 0) return Fail("string length out of range");
    n |= static_cast<uint32_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) break;
  }
  if (n > Left()) return Fail("string longer than the data");
  offset = Offset();
  length = n;
  p_ += n;
  return true;
}

bool Parser::PrimitiveTypeByte(PrimitiveType& type) {
  uint8_t b = 0;
  if (!U8(b)) return false;
  type = static_cast<PrimitiveType>(b);
  // The byte is checked right after the cast, so that no unknown code gets into a TypeRef, where
  // later code picks element sizes by it.
  if (!IsValuePrimitive(type)) return Fail("unknown primitive type");
  return true;
}

bool Parser::Primitive(PrimitiveType type, Value& v) {
  v.kind = Value::Kind::Primitive;
  v.primitive = type;
  v.payload = 0;
  if (type == PrimitiveType::Decimal) {
    // The payload is the offset of the length prefix, not of the digits; DecimalText decodes the
    // prefix again. Calling Text here moves the cursor on and proves that the whole text is there.
    v.payload = Offset();
    uint32_t offset = 0, length = 0;
    return Text(offset, length);
  }
  if (type == PrimitiveType::Char) {
    uint8_t b0 = 0;
    if (!U8(b0)) return false;
    // The lead byte tells how many continuation bytes follow; a stray continuation byte gives -1.
    // For E2 82 AC, extra is 2, the lead keeps its low four bits (2), and the two steps give 2 <<
    // 6 | 2 = 130, then 130 << 6 | 0x2C = 0x20AC.
    int extra = b0 < 0x80 ? 0 : (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return Fail("bad UTF-8 character");
    uint32_t cp = extra == 0 ? b0 : b0 & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
      uint8_t b = 0;
      if (!U8(b)) return false;
      if ((b & 0xC0) != 0x80) return Fail("bad UTF-8 character");
      cp = cp << 6 | (b & 0x3F);
    }
    v.payload = cp;
    return true;
  }
  int size = PrimitiveSize(type);
  if (size == 0) return Fail("unknown primitive type");
  if (Left() < static_cast<std::size_t>(size)) return Fail("stream ends early");
  // Reading *p_ needs the length check above to have passed.
  if (type == PrimitiveType::Boolean && *p_ > 1) return Fail("boolean other than 0 or 1");
  v.payload = FixedPayload(p_, size, Offset());
  p_ += size;
  return true;
}

// Reads what follows a type byte, which depends on the binary type set by the caller: a primitive
// code, a name, a name with a library id, or nothing.
bool Parser::AdditionalInfo(TypeRef& type) {
  switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      return PrimitiveTypeByte(type.primitive);
    case BinaryType::SystemClass:
      return Text(type.nameOffset, type.nameLength);
    case BinaryType::Class:
      if (!Text(type.nameOffset, type.nameLength) || !I32(type.libraryId)) return false;
      // The library record must come before the first type that names it, since the lookup is made
      // at once and not put off to the end as for object references.
      if (t_.LibraryName(type.libraryId).empty()) return Fail("member type of an unknown library");
      return true;
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
      return true;
  }
  return Fail("unknown member type");
}

bool Parser::Library() {
  Tree::Library lib{};
  if (!I32(lib.id) || !Text(lib.nameOffset, lib.nameLength)) return false;
  // Id 0 is kept free because ClassInfo uses it for the class library's own classes.
  if (lib.id <= 0) return Fail("library id not positive");
  if (!t_.LibraryName(lib.id).empty()) return Fail("library id given twice");
  // LibraryName answers an empty name for an unknown id, so a library with an empty name could not
  // be told from a missing one.
  if (lib.nameLength == 0) return Fail("library without a name");
  t_.libraries_.push_back(lib);
  return true;
}

// Links an id to its place in objects_ in the way Tree::Find looks it up. Positive and negative
// ids have separate tables, so 5 and -5 are different objects.
bool Parser::Register(int32_t id, uint32_t index) {
  if (id == 0) return Fail("object id 0");
  // Negating as unsigned keeps the lowest int32_t defined; its magnitude becomes 2147483648.
  const uint32_t magnitude = id < 0 ? 0u - static_cast<uint32_t>(id) : static_cast<uint32_t>(id);
  // An id beyond the limit goes to the map, so one huge id cannot force a huge table. The tables
  // never grow past the limit, so an id has just one possible home, and Find can choose by table
  // size alone.
  if (magnitude > t_.denseLimit_) {
    if (!t_.sparse_.emplace(id, index).second) return Fail("object id given twice");
    return true;
  }
  std::vector<uint32_t>& table = id < 0 ? t_.negative_ : t_.positive_;
  if (magnitude >= table.size()) {
    // At least doubles, so ids that count upwards do not resize the table each time: id 100 with
    // 64 entries gives max(101, 128, 64) = 128. The cap still leaves room, as the magnitude is at
    // most denseLimit_.
    const std::size_t grown = std::max<std::size_t>({std::size_t{magnitude} + 1, table.size() * 2, 64});
    table.resize(std::min<std::size_t>(grown, std::size_t{t_.denseLimit_} + 1), 0);
  }
  if (table[magnitude] != 0) return Fail("object id given twice");
  // Stored one higher than the index, so that 0 can mean a free entry; Find takes the one off
  // again.
  table[magnitude] = index + 1;
  return true;
}

bool Parser::StringRecord(int32_t& id) {
  if (!I32(id)) return false;
  if (id <= 0) return Fail("string id not positive");
  Object obj;
  obj.kind = Object::Kind::String;
  obj.record = RecordType::BinaryObjectString;
  obj.id = id;
  // For a string, `first` is the text offset and `info` its length, as Tree::Text expects.
  if (!Text(obj.first, obj.info)) return false;
  auto index = static_cast<uint32_t>(t_.objects_.size());
  t_.objects_.push_back(obj);
  return Register(id, index);
}

// Reads a class instance. A record with its own metadata adds a ClassInfo first, while ClassWithId
// borrows that of an earlier object; from there both read their member values in the same way.
bool Parser::ClassRecord(RecordType tag, int depth, int32_t& id) {
  Object obj;
  obj.kind = Object::Kind::Class;
  obj.record = tag;
  if (!I32(id)) return false;
  obj.id = id;
  if (tag == RecordType::ClassWithId) {
    int32_t metadataId = 0;
    if (!I32(metadataId)) return false;
    const Object* meta = t_.Find(metadataId);
    // The id must name the object whose record carried the metadata, not another one that borrowed
    // it. That object is already registered, even when its own members are still being read.
    if (meta == nullptr || meta->kind != Object::Kind::Class || meta->record == RecordType::ClassWithId) {
      return Fail("class record refers to unknown metadata");
    }
    obj.info = meta->info;
  } else {
    Tree::ClassInfo info;
    int32_t memberCount = 0;
    if (!Text(info.nameOffset, info.nameLength) || !Count(memberCount, "negative member count")) return false;
    // Each member name takes at least its length byte, so a larger count cannot be honest data.
    // Checking first bounds the resize below.
    if (static_cast<std::size_t>(memberCount) > Left()) return Fail("more members than the data holds");
    info.firstMember = static_cast<uint32_t>(t_.members_.size());
    info.memberCount = static_cast<uint32_t>(memberCount);
    t_.members_.resize(info.firstMember + info.memberCount);
    // This pointer stays good through the loops below because nothing they call adds to members_.
    Tree::MemberRef* members = t_.members_.data() + info.firstMember;
    // The stream holds all names, then all type bytes, then all additional type data, so the three
    // loops cannot be merged.
    for (uint32_t i = 0; i < info.memberCount; ++i) {
      if (!Text(members[i].nameOffset, members[i].nameLength)) return false;
    }
    for (uint32_t i = 0; i < info.memberCount; ++i) {
      uint8_t b = 0;
      if (!U8(b)) return false;
      if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) return Fail("unknown member type");
      members[i].type.binaryType = static_cast<BinaryType>(b);
    }
    for (uint32_t i = 0; i < info.memberCount; ++i) {
      if (!AdditionalInfo(members[i].type)) return false;
    }
    if (tag == RecordType::ClassWithMembersAndTypes) {
      if (!I32(info.libraryId)) return false;
      if (t_.LibraryName(info.libraryId).empty()) return Fail("class of an unknown library");
    }
    // Adds up the value bytes, so an Int32 and a Boolean give 5. The first member without a fixed
    // size sets the sum back to 0, which sends every object of the class through the general path
    // below.
    for (uint32_t i = 0; i < info.memberCount; ++i) {
      const TypeRef& type = members[i].type;
      const int size = type.binaryType == BinaryType::Primitive ? PrimitiveSize(type.primitive) : 0;
      if (size == 0) {
        info.fixedSize = 0;
        break;
      }
      info.fixedSize += static_cast<uint32_t>(size);
    }
    obj.info = static_cast<uint32_t>(t_.classes_.size());
    t_.classes_.push_back(info);
  }
  // A copy, because an inline record among the members may add to classes_ and move its storage.
  const Tree::ClassInfo info = t_.classes_[obj.info];
  // Every member value takes at least one byte. A ClassWithId record has skipped the check above,
  // so the count is compared here with the data left now.
  if (static_cast<std::size_t>(info.memberCount) > Left()) return Fail("more members than the data holds");
  obj.first = static_cast<uint32_t>(t_.values_.size());
  auto index = static_cast<uint32_t>(t_.objects_.size());
  t_.objects_.push_back(obj);
  // Registered before its members are read, so that an inline object of the same class can already
  // refer to this one's metadata.
  if (!Register(id, index)) return false;
  if (info.fixedSize != 0) {
    // Only fixed-size primitives (a dictionary's pairs): read in one go, nothing nests.
    if (Left() < info.fixedSize) return Fail("stream ends early");
    for (uint32_t i = 0; i < info.memberCount; ++i) {
      const PrimitiveType type = t_.members_[info.firstMember + i].type.primitive;
      if (type == PrimitiveType::Boolean && *p_ > 1) return Fail("boolean other than 0 or 1");
      const int size = PrimitiveSize(type);
      t_.values_.push_back({FixedPayload(p_, size, Offset()), Value::Kind::Primitive, type});
      p_ += size;
    }
    return true;
  }
  // The slots are set aside in one block before any member is read, since inline records append
  // their own values behind them. Tree::Values relies on an object's values lying side by side.
  t_.values_.resize(obj.first + info.memberCount);
  for (uint32_t i = 0; i < info.memberCount; ++i) {
    Value v;
    const TypeRef type = t_.members_[info.firstMember + i].type;
    // Room 0 marks a class member, for which Slot refuses runs of nulls.
    if (!Slot(type, 0, depth, v)) return false;
    t_.values_[obj.first + i] = v;
  }
  return true;
}

// Reads the shape and element type, registers the array, then reads the elements in one of three
// ways: plain primitives, slots placed directly in values_, or slots gathered apart.
bool Parser::ArrayRecord(RecordType tag, int depth, int32_t& id) {
  Tree::ArrayInfo info;
  if (!I32(id)) return false;
  if (id <= 0) return Fail("array id not positive");
  if (tag == RecordType::BinaryArray) {
    uint8_t kind = 0;
    int32_t rank = 0;
    if (!U8(kind)) return false;
    if (kind > static_cast<uint8_t>(BinaryArrayType::RectangularOffset)) return Fail("unknown array kind");
    info.arrayType = static_cast<BinaryArrayType>(kind);
    if (!Count(rank, "negative array rank")) return false;
    bool single = info.arrayType == BinaryArrayType::Single || info.arrayType == BinaryArrayType::Jagged ||
                  info.arrayType == BinaryArrayType::SingleOffset || info.arrayType == BinaryArrayType::JaggedOffset;
    if (rank < 1 || rank > MaxRank || (single && rank != 1)) return Fail("array rank out of range");
    info.rank = rank;
    // Relies on the kinds with lower bounds being numbered after those without.
    info.hasLowerBounds = info.arrayType >= BinaryArrayType::SingleOffset;
    int32_t dimensions[2 * MaxRank];
    int64_t total = 1;
    for (int32_t i = 0; i < rank; ++i) {
      if (!Count(dimensions[i], "negative array length")) return false;
      // Checked after each factor, so the 64-bit product cannot overflow: both factors are at most
      // 2^31 - 1. Lengths of 50000 and 50000 give 2500000000 and are refused.
      total *= dimensions[i];
      if (total > std::numeric_limits<int32_t>::max()) return Fail("array larger than the runtime allows");
    }
    if (info.hasLowerBounds) {
      for (int32_t i = 0; i < rank; ++i) {
        // Lower bounds may be negative, so they are read without the sign check used for the
        // lengths.
        if (!I32(dimensions[rank + i])) return false;
      }
    }
    info.length = static_cast<int32_t>(total);
    // Lengths are stored first and lower bounds right after them, where Tree::LowerBounds looks: a
    // rank of 2 with bounds takes four entries. A plain one-dimensional array stores none, as
    // Tree::Lengths then answers info.length.
    if (rank != 1 || info.hasLowerBounds) {
      info.firstDimension = static_cast<uint32_t>(t_.dimensions_.size());
      t_.dimensions_.insert(t_.dimensions_.end(), dimensions, dimensions + (info.hasLowerBounds ? 2 * rank : rank));
    }
    uint8_t b = 0;
    if (!U8(b)) return false;
    if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) return Fail("unknown element type");
    info.element.binaryType = static_cast<BinaryType>(b);
    if (!AdditionalInfo(info.element)) return false;
  } else {
    if (!Count(info.length, "negative array length")) return false;
    if (tag == RecordType::ArraySinglePrimitive) {
      info.element.binaryType = BinaryType::Primitive;
      if (!PrimitiveTypeByte(info.element.primitive)) return false;
    } else {
      info.element.binaryType = tag == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
    }
  }

  Object obj;
  obj.kind = Object::Kind::Array;
  obj.record = tag;
  obj.id = id;
  obj.info = static_cast<uint32_t>(t_.arrays_.size());
  auto index = static_cast<uint32_t>(t_.objects_.size());
  const TypeRef element = info.element;
  const int32_t length = info.length;
  t_.arrays_.push_back(info);
  t_.objects_.push_back(obj);
  if (!Register(id, index)) return false;

  if (element.binaryType == BinaryType::Primitive) {
    // Every element takes at least one byte, so the length is checked against the data first.
    const int size = PrimitiveSize(element.primitive);
    // Dividing the bytes left gives the most elements that can follow: 12 bytes hold at most 3 of
    // size 4. Types without a fixed size count as one byte each.
    if (static_cast<std::size_t>(length) > Left() / static_cast<std::size_t>(size > 0 ? size : 1)) {
      return Fail("array longer than the data");
    }
    const auto first = static_cast<uint32_t>(t_.values_.size());
    t_.values_.resize(first + static_cast<std::size_t>(length));
    for (int32_t i = 0; i < length; ++i) {
      Value v;
      if (!Primitive(element.primitive, v)) return false;
      t_.values_[first + static_cast<uint32_t>(i)] = v;
    }
    t_.objects_[index].first = first;
    t_.arrays_[obj.info].valueCount = static_cast<uint32_t>(length);
    return true;
  }
  // Elements may be inline records whose own values land in values_ meanwhile, so the
  // array's slots are set aside first: in values_ when every slot fits the data left (each
  // takes a byte at least), apart otherwise (runs of nulls).
  if (static_cast<std::size_t>(length) <= Left()) {
    auto first = static_cast<uint32_t>(t_.values_.size());
    t_.values_.resize(first + static_cast<std::size_t>(length));
    uint32_t used = 0;
    // `filled` counts array slots and `used` counts stored values. With length 5, a run of three
    // nulls and two references fill 5 slots but use 3 values; the spare slots stay in values_
    // outside valueCount.
    for (int32_t filled = 0; filled < length; ++used) {
      Value v;
      if (!Slot(element, length - filled, depth, v)) return false;
      filled += v.IsNull() ? v.nullCount() : 1;
      t_.values_[first + used] = v;
    }
    // Set through the index, because nested records may have moved objects_ and arrays_ since this
    // array was added.
    t_.objects_[index].first = first;
    t_.arrays_[obj.info].valueCount = used;
    return true;
  }
  std::vector<Value> elements;
  // Each stored value takes at least one byte, so the data left bounds their number even when the
  // length is far larger.
  elements.reserve(Left());
  for (int32_t filled = 0; filled < length;) {
    Value v;
    if (!Slot(element, length - filled, depth, v)) return false;
    filled += v.IsNull() ? v.nullCount() : 1;
    elements.push_back(v);
  }
  // Taken only now: records nested in the elements have added their own values meanwhile, and this
  // array's block starts after them.
  t_.objects_[index].first = static_cast<uint32_t>(t_.values_.size());
  t_.arrays_[obj.info].valueCount = static_cast<uint32_t>(elements.size());
  t_.values_.insert(t_.values_.end(), elements.begin(), elements.end());
  return true;
}

// Handles only records that define an object. Depth is 0 at the top level and rises by one for
// each class or array entered, which bounds the recursion through Slot.
bool Parser::ObjectRecord(RecordType tag, int depth, bool topLevel, int32_t& id) {
  if (depth > MaxDepth) return Fail("records nested too deep");
  switch (tag) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
      return ClassRecord(tag, depth + 1, id);
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
      return ArrayRecord(tag, depth + 1, id);
    case RecordType::BinaryObjectString:
      return StringRecord(id);
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
      return Fail("class record without member types");
    default:
      return Fail(topLevel ? "unexpected record" : "unexpected record in a value");
  }
}

// Primitive slots carry no record tag, since their type is already known; any other slot starts
// with one. A null run fills several slots with one Value, and an inline object is answered as a
// reference to its id.
bool Parser::Slot(const TypeRef& type, int32_t room, int depth, Value& v) {
  if (type.binaryType == BinaryType::Primitive) return Primitive(type.primitive, v);
  for (;;) {
    uint8_t b = 0;
    if (!U8(b)) return false;
    auto tag = static_cast<RecordType>(b);
    switch (tag) {
      case RecordType::BinaryLibrary:
        if (!Library()) return false;
        // A library record may stand in front of the value that needs it and fills no slot, so
        // reading goes on with the next tag.
        continue;
      case RecordType::ObjectNull:
        v = Value{};
        return true;
      case RecordType::ObjectNullMultiple256:
      case RecordType::ObjectNullMultiple: {
        // A member passes room 0, and even a run of one null is refused there.
        if (room == 0) return Fail("null run outside an array");
        int32_t n = 0;
        if (tag == RecordType::ObjectNullMultiple256) {
          uint8_t c = 0;
          if (!U8(c)) return false;
          n = c;
        } else if (!I32(n)) {
          return false;
        }
        // A run of 0 is refused as well: it would fill no slot, and the array loops count on each
        // value filling at least one.
        if (n < 1 || n > room) return Fail("null run beyond the array");
        v = Value::Nulls(n);
        return true;
      }
      case RecordType::MemberReference: {
        int32_t id = 0;
        if (!I32(id)) return false;
        v = Value::Reference(id);
        // The object may come later in the stream, so the id is only noted here; Run looks it up
        // at the end. Inline records below need no such note, as they are registered while being
        // read.
        references_.push_back(id);
        return true;
      }
      case RecordType::MemberPrimitiveTyped: {
        if (type.binaryType != BinaryType::Object) return Fail("typed primitive where an object belongs");
        PrimitiveType p = PrimitiveType::None;
        return PrimitiveTypeByte(p) && Primitive(p, v);
      }
      default: {
        int32_t id = 0;
        if (!ObjectRecord(tag, depth, false, id)) return false;
        v = Value::Reference(id);
        return true;
      }
    }
  }
}

bool Parser::Run() {
  uint8_t b = 0;
  if (!U8(b)) return false;
  if (b != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) return Fail("no stream header");
  int32_t headerId = 0, major = 0, minor = 0;
  if (!I32(t_.rootId_) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
  if (major != 1 || minor != 0) return Fail("unknown stream version");
  for (;;) {
    if (!U8(b)) return false;
    auto tag = static_cast<RecordType>(b);
    if (tag == RecordType::MessageEnd) break;
    if (tag == RecordType::BinaryLibrary) {
      if (!Library()) return false;
      continue;
    }
    int32_t id = 0;
    if (!ObjectRecord(tag, 0, true, id)) return false;
  }
  // Whatever follows the message end is not part of the stream; the class library's reader
  // stops there too.
  for (int32_t id : references_) {
    if (t_.Find(id) == nullptr) return Fail("reference to no object");
  }
  if (t_.Root() == nullptr) return Fail("no root object");
  return true;
}

std::optional<Tree> Tree::Parse(std::string bytes, std::string* error) {
  Tree tree;
  tree.bytes_ = std::move(bytes);
  // Room for what a save holds (its pairs: 14 bytes a record, three values and an object
  // each) saves growing the tables on the way.
  tree.objects_.reserve(tree.bytes_.size() / 12 + 4);
  tree.values_.reserve(tree.bytes_.size() / 5 + 4);
  // Every object takes five bytes at least, which bounds the ids of a writer that counts.
  tree.denseLimit_ = static_cast<uint32_t>(std::min<std::size_t>(tree.bytes_.size() / 4 + 16, 1u << 24));
  // Made only after the bytes and denseLimit_ are set: the parser takes its pointers from the
  // bytes at once, and Register uses the limit from the first object on.
  Parser parser(tree);
  if (!parser.Run()) {
    if (error) *error = parser.error;
    return std::nullopt;
  }
  return tree;
}

// Only for a Decimal value, whose payload is the offset of its length prefix; it repeats the
// decoding that Text does.
std::string_view Tree::DecimalText(const Value& value) const {
  // The text behind its length, which the parse has checked.
  uint32_t at = value.payload, length = 0;
  for (int shift = 0;; shift += 7) {
    uint8_t b = Data()[at++];
    length |= static_cast<uint32_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) break;
  }
  return Span(at, length);
}

// Searches the list in order, which gives one answer because Library refuses a repeated id. Id 0
// always gives an empty name.
std::string_view Tree::LibraryName(int32_t libraryId) const {
  for (const auto& lib : libraries_) {
    if (lib.id == libraryId) return Span(lib.nameOffset, lib.nameLength);
  }
  return {};
}

bool Tree::TypeMatches(const TypeRef& ref, const TypeInfo& type) const {
  if (ref.binaryType != type.binaryType) return false;
  switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      return ref.primitive == type.primitive;
    case BinaryType::SystemClass:
      return TypeName(ref) == type.className;
    case BinaryType::Class:
      // Libraries are compared by name, since the ids are chosen by each stream.
      return TypeName(ref) == type.className && LibraryName(ref.libraryId) == type.library;
    default:
      return true;
  }
}

bool Tree::ClassMatches(const ClassInfo& info, const ClassLayout& layout) const {
  if (ClassName(info) != layout.name) return false;
  // A layout without a library stands for one of the class library's own classes, so the stream
  // must have given no library id; otherwise the full names must be equal.
  if (layout.library.empty() ? info.libraryId != 0 : LibraryName(info.libraryId) != layout.library) return false;
  auto members = Members(info);
  if (members.size() != layout.members.size()) return false;
  // Members are compared by position, so the same members in another order do not match.
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (MemberName(members[i]) != layout.members[i].name) return false;
    if (!TypeMatches(members[i].type, layout.members[i].type)) return false;
  }
  return true;
}

}  // namespace nrbf
