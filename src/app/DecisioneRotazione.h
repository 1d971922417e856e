#pragma once

#include <optional>

namespace velarco {

// The debounce of automatic rotation: the picture follows a new orientation only once the
// sensor has given it in two consecutive rounds, so a monitor caught mid-turn is left alone.
// Owned by the polling thread.
class DecisioneRotazione {
  public:
    // A round that read the sensor: `lettura` is a valid reading (1...4) or none. Gives the
    // rotation the picture should have, in degrees, when the reading confirms the previous
    // round's and automatic rotation is `enabled`; none otherwise.
    std::optional<int> decidi(std::optional<int> lettura, bool enabled);

    // A round that did not read the sensor (paused): the count starts again.
    void azzera();

  private:
    int previous_ = 0;   // the last round's reading, 0 for none
    bool reset_ = true;  // the last round did not count
};

}  // namespace velarco
