/*
 * Writes an object graph as a flat run of records, breadth first. Serialize gives the root an id
 * and then works through a queue: each entry's write function emits its own record, while
 * Reference puts down only the id of the object referred to and queues that object on first sight.
 * Objects and libraries draw their ids from one counter. A library's record goes out when its id
 * is first asked for, so that has to happen before the record that names it is begun.
 */
#include "nrbf/ObjectWriter.h"

#include <atomic>
#include <bit>
#include <cassert>

namespace nrbf {

// The id table's size must be a power of two, because Schedule masks with size - 1.
ObjectWriter::ObjectWriter(std::size_t capacity) : out_(capacity, '\0'), ids_(64) {}

std::string ObjectWriter::Serialize(const Ref& root) {
  // A graph is mostly written again and again as it grows a little: start with room for
  // the last stream and some.
  static std::atomic<std::size_t> lastSize{4096};
  // Only a sizing guess, so relaxed ordering is enough; 4096 gives a buffer of 4608 bytes.
  std::size_t hint = lastSize.load(std::memory_order_relaxed);
  ObjectWriter w(hint + hint / 8);
  int32_t rootId = w.Schedule(root);
  w.Put8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
  w.Put32(static_cast<uint32_t>(rootId));
  w.Put32(static_cast<uint32_t>(-1));  // no header object
  w.Put32(1);                          // format version 1.0
  w.Put32(0);
  while (w.head_ < w.queue_.size()) {
    // Copied out, since the write function may queue more objects and so move the queue's storage.
    Pending next = w.queue_[w.head_++];
    w.current_ = next.id;
    next.ref.write(w, next.ref.object);
  }
  w.Put8(static_cast<uint8_t>(RecordType::MessageEnd));
  lastSize.store(w.size_, std::memory_order_relaxed);
  w.out_.resize(w.size_);
  // A member of a local is not moved on return by itself; the explicit move spares a copy of the
  // stream.
  return std::move(w.out_);
}

int32_t ObjectWriter::Schedule(const Ref& ref) {
  Key key{ref.object, ref.part};
  if (hasPrevious_ && key == previous_) return previousId_;
  // Drawn before the lookup, so asking for a known object spends an id unless it was also the last
  // one asked for. If A has 5 and B has 6, asking for A again returns 5 but uses up 7, and a new C
  // gets 8.
  int32_t candidate = nextId_++;
  auto h = (reinterpret_cast<uintptr_t>(ref.object) >> 3) * 0x9E3779B97F4A7C15ull + ref.part;
  std::size_t mask = ids_.size() - 1;
  std::size_t slot = static_cast<std::size_t>(h >> 20) & mask;
  while (ids_[slot].second != 0 && !(ids_[slot].first == key)) slot = (slot + 1) & mask;
  // Id 0 marks a free slot, so no object may be given it.
  int32_t id = ids_[slot].second;
  if (id == 0) {
    id = candidate;
    ids_[slot] = {key, id};
    queue_.push_back({ref, id});
    // Kept at most half full so that probing meets a free slot: the 33rd entry turns 64 slots into
    // 128. Positions depend on the mask, so the old entries are placed anew, with the same hash as
    // above.
    if (++idCount_ * 2 > ids_.size()) {
      std::vector<std::pair<Key, int32_t>> old(ids_.size() * 2);
      old.swap(ids_);
      mask = ids_.size() - 1;
      for (const auto& entry : old) {
        if (entry.second == 0) continue;
        auto hh = (reinterpret_cast<uintptr_t>(entry.first.object) >> 3) * 0x9E3779B97F4A7C15ull + entry.first.part;
        std::size_t s = static_cast<std::size_t>(hh >> 20) & mask;
        while (ids_[s].second != 0) s = (s + 1) & mask;
        ids_[s] = entry;
      }
    }
  }
  previous_ = key;
  hasPrevious_ = true;
  previousId_ = id;
  return id;
}

int32_t ObjectWriter::LibraryId(std::string_view library) {
  for (const auto& [name, id] : libraries_) {
    if (name == library) return id;
  }
  int32_t id = nextId_++;
  // The id request was for the library's name, which no later object can be.
  hasPrevious_ = false;
  libraries_.emplace_back(library, id);
  Put8(static_cast<uint8_t>(RecordType::BinaryLibrary));
  Put32(static_cast<uint32_t>(id));
  PutText(library);
  return id;
}

void ObjectWriter::WriteNulls() {
  // A single null has its own record; a run of 2 to 255 stores its length in one byte, a run of
  // 256 or more in four.
  if (pendingNulls_ == 1) {
    Put8(static_cast<uint8_t>(RecordType::ObjectNull));
  } else if (pendingNulls_ < 256) {
    Put8(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
    Put8(static_cast<uint8_t>(pendingNulls_));
  } else {
    Put8(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
    Put32(static_cast<uint32_t>(pendingNulls_));
  }
  pendingNulls_ = 0;
}

void ObjectWriter::ClassRecord(const ClassLayout& layout, int32_t id) {
  // Announces the libraries first, so that the LibraryId calls further down find them and write
  // nothing into the middle of this record.
  if (!layout.library.empty()) LibraryId(layout.library);
  for (const auto& m : layout.members) {
    if (m.type.binaryType == BinaryType::Class) LibraryId(m.type.library);
  }
  // The first record of a class name carries the metadata; later ones with the same members
  // refer to it.
  int32_t metadataId = 0;
  bool known = false;
  for (const auto& m : metadata_) {
    if (m.layout == &layout) {
      metadataId = m.id;
      known = true;
      break;
    }
  }
  if (!known) {
    bool named = false;
    for (const auto& m : metadata_) {
      // The first entry of this name decides. With equal members its id is shared; with other
      // members 0 is stored, and records of this layout carry their metadata in full each time. A
      // dictionary's four-member layout met after its three-member one is such a case.
      if (m.layout->name != layout.name) continue;
      named = true;
      if (m.id != 0 && m.layout->members == layout.members) metadataId = m.id;
      break;
    }
    metadata_.push_back({&layout, named ? metadataId : id});
    if (!named) metadataId = 0;
  }
  if (metadataId != 0 && metadataId != id) {
    lastLayout_ = &layout;
    lastMetadataId_ = metadataId;
    Put8(static_cast<uint8_t>(RecordType::ClassWithId));
    Put32(static_cast<uint32_t>(id));
    Put32(static_cast<uint32_t>(metadataId));
    return;
  }
  bool system = layout.library.empty();
  Put8(static_cast<uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes));
  Put32(static_cast<uint32_t>(id));
  PutText(layout.name);
  Put32(static_cast<uint32_t>(layout.members.size()));
  // Names, type tags and extra type data go out as three blocks, not member by member.
  for (const auto& m : layout.members) PutText(m.name);
  for (const auto& m : layout.members) Put8(static_cast<uint8_t>(m.type.binaryType));
  for (const auto& m : layout.members) PutTypeInfo(m.type);
  if (!system) Put32(static_cast<uint32_t>(LibraryId(layout.library)));
}

void ObjectWriter::Single(float v) { Put32(std::bit_cast<uint32_t>(v)); }

void ObjectWriter::Reference(const Ref& ref) {
  // Nulls still waiting belong to earlier slots, so they must go out before this reference.
  FlushNulls();
  int32_t id = Schedule(ref);
  Put8(static_cast<uint8_t>(RecordType::MemberReference));
  Put32(static_cast<uint32_t>(id));
}

void ObjectWriter::Null() { Put8(static_cast<uint8_t>(RecordType::ObjectNull)); }

void ObjectWriter::BeginArray(const TypeInfo& element, int32_t length) {
  // These two element types have short array records that carry no type data.
  if (element.binaryType == BinaryType::Object || element.binaryType == BinaryType::String) {
    Put8(static_cast<uint8_t>(element.binaryType == BinaryType::Object ? RecordType::ArraySingleObject
                                                                        : RecordType::ArraySingleString));
    Put32(static_cast<uint32_t>(current_));
    Put32(static_cast<uint32_t>(length));
    return;
  }
  assert(element.binaryType != BinaryType::Primitive);
  // Has to precede the array's record type, as it may write a library record.
  if (element.binaryType == BinaryType::Class) LibraryId(element.library);
  Put8(static_cast<uint8_t>(RecordType::BinaryArray));
  Put32(static_cast<uint32_t>(current_));
  Put8(static_cast<uint8_t>(BinaryArrayType::Single));
  Put32(1);  // rank
  Put32(static_cast<uint32_t>(length));
  Put8(static_cast<uint8_t>(element.binaryType));
  PutTypeInfo(element);
}

void ObjectWriter::BeginPrimitiveArray(PrimitiveType type, int32_t length) {
  Put8(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
  Put32(static_cast<uint32_t>(current_));
  Put32(static_cast<uint32_t>(length));
  Put8(static_cast<uint8_t>(type));
}

void ObjectWriter::PutText(std::string_view text) {
  auto n = static_cast<uint32_t>(text.size());
  // The length goes out seven bits at a time, low bits first, with the top bit set while more
  // follow: 300 becomes 0xAC, 0x02.
  while (n >= 0x80) {
    Put8(static_cast<uint8_t>(n | 0x80));
    n >>= 7;
  }
  Put8(static_cast<uint8_t>(n));
  std::memcpy(Room(text.size()), text.data(), text.size());
}

void ObjectWriter::PutTypeInfo(const TypeInfo& type) {
  switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      Put8(static_cast<uint8_t>(type.primitive));
      break;
    case BinaryType::SystemClass:
      PutText(type.className);
      break;
    case BinaryType::Class:
      PutText(type.className);
      Put32(static_cast<uint32_t>(LibraryId(type.library)));
      break;
    // Types such as Object and String are complete with their tag and add nothing here.
    default:
      break;
  }
}

}  // namespace nrbf
