#pragma once

namespace velarco {

// The kernel's notices that DRM devices changed (a monitor plugged or unplugged, a card's
// connectors probed again), from its uevent netlink socket and without a thread of its own:
// whoever keeps what it read drains them before using it again. Not thread-safe.
class AvvisiDrm {
  public:
    AvvisiDrm();
    ~AvvisiDrm();
    AvvisiDrm(const AvvisiDrm&) = delete;
    AvvisiDrm& operator=(const AvvisiDrm&) = delete;

    // Whether the socket is open: without it no notice ever comes.
    bool disponibili() const { return fd_ >= 0; }

    // Whether a DRM notice came since the last call, or some may have been lost: what was
    // read before may be out of date.
    bool arrivati();

  private:
    int fd_ = -1;
};

}  // namespace velarco
