/*
 * Builds a URL's origin with libcurl's URL parser, asking for the scheme, host and port in turn.
 * The default port is filled in, so an https URL without a port gets ":443". URLs differing only
 * in letter case, or in writing the default port, give the same origin.
 */
#include "net/Origem.h"

#include "net/TextoAscii.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <utility>

std::string OrigemDe(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> partes(curl_url(), &curl_url_cleanup);
    if (!partes || curl_url_set(partes.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return {};
    }
    std::string origem;
    for (const auto& [parte, separador] :
         {std::pair{CURLUPART_SCHEME, "://"}, std::pair{CURLUPART_HOST, ":"},
          std::pair{CURLUPART_PORT, ""}}) {
        char* valor = nullptr;
        // If curl cannot give any one part, the whole origin is empty rather than partial.
        if (curl_url_get(partes.get(), parte, &valor, CURLU_DEFAULT_PORT) != CURLUE_OK) {
            return {};
        }
        origem += valor;
        origem += separador;
        curl_free(valor);
    }
    std::transform(origem.begin(), origem.end(), origem.begin(), MinusculaAscii);
    return origem;
}
