#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace velarco {

// A random (version 4) UUID, written as uppercase 8-4-4-4-12 hex digits.
class Uuid {
  public:
    using Byte = std::array<std::uint8_t, 16>;

    // Fresh random bytes from the system's random source.
    static Uuid casuale();
    // The UUID made from these random bytes, with the version and variant bits set.
    static Uuid v4(Byte casuali);
    // The UUID of a scheme of our own (RFC 9562 version 8), such as a hash of a name, with
    // the version and variant bits set.
    static Uuid v8(Byte byte);

    const Byte& byte() const { return byte_; }
    std::string testo() const;

    friend bool operator==(const Uuid&, const Uuid&) = default;

  private:
    explicit Uuid(Byte byte) : byte_(byte) {}

    Byte byte_;
};

}  // namespace velarco
