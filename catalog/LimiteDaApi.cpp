#include "catalog/LimiteDaApi.h"

#include "catalog/HoraLocal.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace {

constexpr long long kEsperaQueSeMostra = 24 * 60 * 60;

std::optional<long long> LerSegundos(const std::optional<std::string>& valor) {
    long long segundos = 0;
    if (!valor) {
        return std::nullopt;
    }
    const char* fim = valor->data() + valor->size();
    const auto [lido, erro] = std::from_chars(valor->data(), fim, segundos);
    if (erro != std::errc() || lido != fim || segundos < 0) {
        return std::nullopt;
    }
    return segundos;
}

bool MesmoDia(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_yday == b.tm_yday;
}

}  // namespace

std::optional<TFalha> FalhaDoLimiteDaApi(const THttpResposta& resposta,
                                         std::chrono::system_clock::time_point agora) {
    if (resposta.StatusCode != 403 && resposta.StatusCode != 429) {
        return std::nullopt;
    }
    const bool esgotado = resposta.Cabecalho("x-ratelimit-remaining") == "0";
    const auto esperar = LerSegundos(resposta.Cabecalho("retry-after"));
    if (!esgotado && !esperar) {
        return std::nullopt;
    }
    // retry-after is what a secondary limit sends; the hourly one gives its reset instant.
    // Both are judged in seconds before any clock arithmetic: a server's 99999999999 would
    // overflow the clock, and a release more than a day away is no time to tell anyone.
    const long long agoraEmSegundos =
        std::chrono::duration_cast<std::chrono::seconds>(agora.time_since_epoch()).count();
    std::optional<long long> instante;
    if (const auto reset = LerSegundos(resposta.Cabecalho("x-ratelimit-reset"));
        esgotado && reset) {
        instante = reset;
    } else if (esperar && *esperar <= kEsperaQueSeMostra) {
        instante = agoraEmSegundos + *esperar;
    }
    if (!instante || *instante > agoraEmSegundos + kEsperaQueSeMostra) {
        return Falha(TCodigoDaFalha::LimiteDaApi, {std::int64_t{0}});
    }
    const auto liberacao = std::chrono::system_clock::time_point(std::chrono::seconds(*instante));
    return Falha(MesmoDia(HoraLocal(liberacao), HoraLocal(agora)) ? TCodigoDaFalha::LimiteDaApiHoje
                                                                  : TCodigoDaFalha::LimiteDaApi,
                 {static_cast<std::int64_t>(*instante)});
}
