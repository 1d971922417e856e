#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velarco {

// The current keyboard layout, for naming keys the way the user's keyboard prints them.
class LayoutTastiera {
  public:
    virtual ~LayoutTastiera() = default;

    // The text the layout types for the key (an Apple virtual key code) with no modifiers, in
    // UTF-8 and in the case the layout gives it ("a" for key 0 on a US layout); none when
    // there is no layout or the key types nothing.
    virtual std::optional<std::string> carattere(std::uint32_t tasto) = 0;
};

}  // namespace velarco
