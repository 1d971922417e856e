#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velarco {

// MD5 (RFC 1321) as 32 lower-case hexadecimal digits: the checksum other programs key data
// by (colour managers key a display's device by its EDID's), never for security.
std::string md5Esadecimale(std::span<const std::uint8_t> byte);

}  // namespace velarco
