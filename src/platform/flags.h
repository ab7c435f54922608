// A set of the named bits of an enum.
#pragma once

#include <cstdint>
#include <initializer_list>

template <typename Enum>
class Flags {
 public:
  constexpr Flags() = default;
  constexpr Flags(Enum flag) : bits_(static_cast<uint32_t>(flag)) {}
  constexpr Flags(std::initializer_list<Enum> flags) {
    for (Enum flag : flags) Set(flag);
  }

  // The raw bits are for files, which store them as a number.
  static constexpr Flags FromBits(uint32_t bits) {
    Flags flags;
    flags.bits_ = bits;
    return flags;
  }
  constexpr uint32_t Bits() const { return bits_; }

  // True when any of `flags` is in the set.
  constexpr bool Has(Flags flags) const { return (bits_ & flags.bits_) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr void Set(Flags flags, bool on = true) {
    bits_ = on ? bits_ | flags.bits_ : bits_ & ~flags.bits_;
  }
  constexpr void Clear(Flags flags) { Set(flags, false); }

  constexpr Flags operator|(Flags other) const { return FromBits(bits_ | other.bits_); }
  constexpr Flags operator&(Flags other) const { return FromBits(bits_ & other.bits_); }
  constexpr bool operator==(const Flags&) const = default;

 private:
  uint32_t bits_ = 0;
};
