#include "foundation/shared_text.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using shared_text::Entry;
using shared_text::kBlockBits;
using shared_text::kBlockSize;

struct SharedTexts {
  std::vector<std::unique_ptr<Entry[]>> blocks{1};       // the first is the empty text's own
  std::vector<Entry*> starts{shared_text::g_blocks[0]};  // of the blocks, which g_blocks points at
  uint32_t next_place = kBlockSize;
  std::vector<uint32_t> free_places;
  // The places of the texts by their hashes, each in the first free slot from its own: 0 for a
  // free slot. A slot holds the place in its low half and the low half of the text's hash in its
  // high half, so that a search passes the slots of other texts, and a slot freed moves the slots
  // after it, without reading their entries, which lie all over the blocks: in a model of ten
  // thousand tables, those reads left the processor's cache at almost every slot.
  std::vector<uint64_t> slots;
  size_t count = 0;
};

// Never destroyed, since records with static storage may outlive it.
SharedTexts& TheTexts() {
  static SharedTexts& texts = *new SharedTexts;
  return texts;
}

Entry& EntryAt(uint32_t place) {
  return shared_text::g_blocks[place >> kBlockBits][place & (kBlockSize - 1)];
}

uint64_t Load(const char* at, size_t size) {
  uint64_t word = 0;
  std::memcpy(&word, at, size);
  return word;
}

// Every bit of the word moves every bit of the result, so that texts that differ only in their
// last bytes, such as "Join_1207" and "Join_1208", do not share their slots' low bits.
uint64_t Stir(uint64_t word) {
  word = (word ^ (word >> 30)) * 0xBF58476D1CE4E5B9u;
  word = (word ^ (word >> 27)) * 0x94D049BB133111EBu;
  return word ^ (word >> 31);
}

// Names, codes and types are short: their bytes in at most two words, read where they lie (the
// last word overlaps the one before it), each stirred in.
size_t HashOf(std::string_view text) {
  const char* at = text.data();
  const size_t size = text.size();
  uint64_t first = 0;
  uint64_t last = 0;
  if (size >= 8) {
    first = Load(at, 8);
    last = Load(at + size - 8, 8);
    for (size_t done = 8; done + 8 < size; done += 8) first = Stir(first ^ Load(at + done, 8));
  } else if (size >= 4) {
    first = Load(at, 4);
    last = Load(at + size - 4, 4);
  } else {
    first = static_cast<uint8_t>(at[0]) | static_cast<uint8_t>(at[size / 2]) << 8 |
            static_cast<uint8_t>(at[size - 1]) << 16;
  }
  return Stir(Stir(first ^ size * 0x9E3779B97F4A7C15u) ^ last);
}

uint64_t SlotFor(size_t hash, uint32_t place) {
  return static_cast<uint64_t>(static_cast<uint32_t>(hash)) << 32 | place;
}

uint32_t PlaceIn(uint64_t slot) { return static_cast<uint32_t>(slot); }

// The low half of the text's hash, which is all that chooses its first slot.
uint32_t HashIn(uint64_t slot) { return static_cast<uint32_t>(slot >> 32); }

size_t Home(const SharedTexts& all, size_t hash) {
  return static_cast<uint32_t>(hash) & (all.slots.size() - 1);
}

void Grow(SharedTexts& all) {
  std::vector<uint64_t> old(std::max<size_t>(1024, 2 * all.slots.size()));
  old.swap(all.slots);
  const size_t mask = all.slots.size() - 1;
  for (const uint64_t held : old) {
    if (held == 0) continue;
    size_t slot = Home(all, HashIn(held));
    while (all.slots[slot] != 0) slot = (slot + 1) & mask;
    all.slots[slot] = held;
  }
}

uint32_t NewPlace(SharedTexts& all) {
  if (!all.free_places.empty()) {
    const uint32_t place = all.free_places.back();
    all.free_places.pop_back();
    return place;
  }
  if ((all.next_place >> kBlockBits) == all.blocks.size()) {
    all.blocks.push_back(std::make_unique<Entry[]>(kBlockSize));
    all.starts.push_back(all.blocks.back().get());
    shared_text::g_blocks = all.starts.data();
  }
  return all.next_place++;
}

// The slot that holds the place, which the texts hold.
size_t SlotOf(const SharedTexts& all, uint32_t place) {
  const size_t mask = all.slots.size() - 1;
  size_t slot = Home(all, EntryAt(place).hash);
  while (PlaceIn(all.slots[slot]) != place) slot = (slot + 1) & mask;
  return slot;
}

// Moves back the places after the freed slot that would no longer be found from their own.
void FreeSlot(SharedTexts& all, size_t freed) {
  const size_t mask = all.slots.size() - 1;
  for (size_t next = (freed + 1) & mask; all.slots[next] != 0; next = (next + 1) & mask) {
    const size_t home = Home(all, HashIn(all.slots[next]));
    const bool stays = freed < next ? freed < home && home <= next : freed < home || home <= next;
    if (stays) continue;
    all.slots[freed] = all.slots[next];
    freed = next;
  }
  all.slots[freed] = 0;
}

}  // namespace

uint32_t SharedText::Hold(std::string_view text) {
  if (text.empty()) return 0;
  SharedTexts& all = TheTexts();
  if (2 * (all.count + 1) > all.slots.size()) Grow(all);
  const size_t hash = HashOf(text);
  const size_t mask = all.slots.size() - 1;
  size_t slot = Home(all, hash);
  for (; all.slots[slot] != 0; slot = (slot + 1) & mask) {
    if (HashIn(all.slots[slot]) != static_cast<uint32_t>(hash)) continue;
    Entry& entry = EntryAt(PlaceIn(all.slots[slot]));
    if (entry.hash == hash && entry.text == text) {
      ++entry.holders;
      return PlaceIn(all.slots[slot]);
    }
  }
  // The text may be a view of another entry's, which stays where it is.
  const uint32_t place = NewPlace(all);
  Entry& entry = EntryAt(place);
  entry.text.assign(text);
  entry.hash = hash;
  entry.holders = 1;
  all.slots[slot] = SlotFor(hash, place);
  ++all.count;
  return place;
}

void SharedText::HoldAgain(uint32_t place) {
  if (place != 0) ++EntryAt(place).holders;
}

void SharedText::Release(uint32_t place) {
  if (place == 0) return;
  Entry& entry = EntryAt(place);
  if (--entry.holders != 0) return;
  SharedTexts& all = TheTexts();
  FreeSlot(all, SlotOf(all, place));
  std::string().swap(entry.text);
  all.free_places.push_back(place);
  --all.count;
}

size_t SharedText::HeldCount() { return TheTexts().count; }
