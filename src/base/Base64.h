#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velarco {

// Standard base64 (RFC 4648 alphabet, with padding), for binary values in text files.
namespace Base64 {

std::string codifica(std::span<const std::uint8_t> byte);

// None unless `testo` is well-formed padded base64 with nothing else in it.
std::optional<std::vector<std::uint8_t>> decodifica(std::string_view testo);

}  // namespace Base64
}  // namespace velarco
