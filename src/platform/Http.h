#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Orologio.h"

namespace velarco {

struct RichiestaHttp {
    std::string url{};
    Durata scadenza =
        std::chrono::seconds(60);  // give up when the whole answer has not arrived by then
    std::vector<std::pair<std::string, std::string>> intestazioni{};  // extra headers, in order
    bool senzaCache = false;  // ignore any locally cached answer
    // For a download: called on the requesting thread as the body arrives, with the bytes
    // received so far and the length the server declared, if any. Empty for none.
    std::function<void(std::uint64_t ricevuti, std::optional<std::uint64_t> totale)>
        avanzamento{};
};

struct RispostaHttp {
    int stato = 0;        // the HTTP status, 200 for success
    std::string corpo{};  // the body's bytes
};

// HTTP(S) GET requests. Both calls block until the answer is complete or the time limit has
// passed on the world's clock, so they belong off the main queue. Redirects are followed.
class Http {
  public:
    virtual ~Http() = default;

    // None when no answer came (no connection, bad address, failed TLS, time limit); any
    // status that did come is returned, errors included.
    virtual std::optional<RispostaHttp> get(const RichiestaHttp& richiesta) = 0;

    // The same, with the body written to `file` (created or replaced) instead of kept in
    // memory. The status; none when no answer came (the file is then unspecified).
    virtual std::optional<int> scarica(const RichiestaHttp& richiesta,
                                       const std::filesystem::path& file) = 0;
};

}  // namespace velarco
