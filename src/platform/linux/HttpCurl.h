#pragma once

#include "platform/Http.h"

namespace velarco {

// HTTP(S) requests through libcurl, in real time: certificates checked against the system's
// authorities (or the file SSL_CERT_FILE names, as OpenSSL's own tools read it), redirects
// followed but never from https to plain http, a body cut short counted as no answer.
class HttpCurl final : public Http {
  public:
    HttpCurl();

    std::optional<RispostaHttp> get(const RichiestaHttp& richiesta) override;
    std::optional<int> scarica(const RichiestaHttp& richiesta,
                               const std::filesystem::path& file) override;
};

}  // namespace velarco
