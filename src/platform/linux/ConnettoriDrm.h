#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/linux/AvvisiDrm.h"
#include "platform/linux/ConnettoreDrm.h"

namespace velarco {

// The DRM connectors of the machine under a root, read once per change rather than once per
// question, and shared by the services that read them, so that one listing of the monitors
// reads each connector once. What was read is kept for `validita`, and read again at once
// after the kernel says a DRM device changed (on the machine's own root). A DPMS or `enabled`
// change comes with no notice, so what is kept never outlives `validita`. With a zero
// `validita` every question reads afresh: the files of a test's root change with no notice.
// Thread-safe.
class ConnettoriDrm {
  public:
    using Validita = std::chrono::steady_clock::duration;
    static constexpr Validita validitaMacchina = std::chrono::seconds(1);
    // A reading: the same list, shared, until the connectors are read again.
    using Lettura = std::shared_ptr<const std::vector<ConnettoreDrm>>;

    explicit ConnettoriDrm(std::filesystem::path radice, Validita validita = Validita::zero());
    ~ConnettoriDrm();

    const std::filesystem::path& radice() const { return radice_; }

    // Every connector, as ConnettoreDrm::elenca gives them.
    Lettura elenco();

  private:
    const std::filesystem::path radice_;
    const Validita validita_;
    std::mutex mutex_;
    std::unique_ptr<AvvisiDrm> avvisi_;  // none off the machine's own root
    std::optional<std::chrono::steady_clock::time_point> letti_;
    Lettura lettura_;
};

}  // namespace velarco
