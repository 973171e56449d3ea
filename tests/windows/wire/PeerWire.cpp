/*
 * Builds and reads message bodies as little-endian integers and length-prefixed byte runs. Wider
 * integers are composed from narrower ones down to single bytes, so the format does not depend on
 * the machine's byte order; the reader advances through Take, which checks the bounds.
 */
#include "PeerWire.h"

WireWriter& WireWriter::U8(uint8_t value) {
  data_.push_back(value);
  return *this;
}

WireWriter& WireWriter::U16(uint16_t value) {
  U8(static_cast<uint8_t>(value));
  return U8(static_cast<uint8_t>(value >> 8));
}

WireWriter& WireWriter::U32(uint32_t value) {
  U16(static_cast<uint16_t>(value));
  return U16(static_cast<uint16_t>(value >> 16));
}

WireWriter& WireWriter::I64(int64_t value) {
  const auto bits = static_cast<uint64_t>(value);
  U32(static_cast<uint32_t>(bits));
  return U32(static_cast<uint32_t>(bits >> 32));
}

WireWriter& WireWriter::Bytes(const uint8_t* data, size_t count) {
  U32(static_cast<uint32_t>(count));
  data_.insert(data_.end(), data, data + count);
  return *this;
}

WireWriter& WireWriter::Text(const std::string& text) {
  return Bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

const uint8_t* WireReader::Take(size_t count) {
  // position_ never passes the end, so the subtraction cannot wrap; comparing position_ + count
  // with the size could overflow.
  if (data_.size() - position_ < count) throw WireError("peer message ends early");
  const uint8_t* start = data_.data() + position_;
  position_ += count;
  return start;
}

uint8_t WireReader::U8() { return *Take(1); }

uint16_t WireReader::U16() {
  const uint8_t* p = Take(2);
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t WireReader::U32() {
  // The low half is read in its own statement because C++ does not fix the order in which |
  // evaluates its operands.
  const uint32_t low = U16();
  return low | (static_cast<uint32_t>(U16()) << 16);
}

int64_t WireReader::I64() {
  const uint64_t low = U32();
  return static_cast<int64_t>(low | (static_cast<uint64_t>(U32()) << 32));
}

std::vector<uint8_t> WireReader::Bytes() {
  const uint32_t count = U32();
  const uint8_t* start = Take(count);
  return std::vector<uint8_t>(start, start + count);
}

std::string WireReader::Text() {
  const std::vector<uint8_t> bytes = Bytes();
  return std::string(bytes.begin(), bytes.end());
}
